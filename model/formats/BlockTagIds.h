#pragma once

// Named ids of the block tags that the stored forms of several kinds share
// (the dictionary's names, BlockTags.cpp, except the two older untagged
// arrays). A tag that only one kind uses stays beside that kind's form.

constexpr int TagHref = -1;
constexpr int TagObjectType = -2;
constexpr int TagOpacity = -4;
constexpr int TagName = -7;
constexpr int TagColor = -9;
constexpr int TagColorIx = -10;
constexpr int TagStyle = -11;
constexpr int TagPosition = -12;
constexpr int TagFlags = -13;
constexpr int TagIndex = -16;
constexpr int TagNote = -20;
constexpr int TagState = -32;
constexpr int TagPoint = -33;
constexpr int TagExpr = -41;
constexpr int TagExprX = -42;
constexpr int TagExprY = -43;
constexpr int TagId = -65;
constexpr int TagActive = -70;
constexpr int TagPng = -78;
constexpr int TagHand = -307;
constexpr int TagElement = 13;
constexpr int TagGuideline = 18;
constexpr int TagPinPoint = 19;
constexpr int TagBrush = 28;
// Guide lines and pin points as older files stored them.
constexpr int TagOldGuidelines = 37;
constexpr int TagOldPinPoints = 1014;
constexpr int TagExpression = 97;
constexpr int TagGuidelines = 1237;
// Glyphs and their layers.
constexpr int TagAdvanceWidth = -17;
constexpr int TagAdvanceHeight = -18;
constexpr int TagMark = -22;
constexpr int TagMetricsLeft = -80;
constexpr int TagMetricsRight = -81;
constexpr int TagMetricsWidth = -82;
constexpr int TagTTHProgram = 86;
// Tag lists of glyphs and snap lines.
constexpr int TagDictTags = 124;
constexpr int TagTags = 1012;
