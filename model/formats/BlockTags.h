#pragma once

// The block tag dictionary: the one process-wide vocabulary of the tags of
// the block format. The binary form stores the numbers, the JSON form the
// names; both resolve them here. Negative ids name values, positive ids name
// sub-blocks, 0 is "no tag".
//
// The tables are filled once on the main thread (initBlockTags) before any
// block is written or read, and only read afterwards, from any thread.

#include <QList>
#include <QString>

// The id that blockTagId gives for a name the dictionary does not know.
constexpr int UnknownBlockTag = -999999;

// Fills the dictionary; a second call changes nothing.
void initBlockTags();

// Registration (used by initBlockTags). The first name of an id and the first
// id of a name stay; see the .cpp for the precedence rules.
void registerBlockTag(int id, const QString& name);
void registerBlockTagType(int tag, int objectType);

// The name of an id; "undefined_tag_<id>" for an id without a name.
QString blockTagName(int id);

// The id of a name, or UnknownBlockTag. The printable name of an unnamed id,
// "undefined_tag_<id>", maps back to that id, so every name blockTagName
// gives resolves to the id it was made from.
int blockTagId(const QString& name);

// Every id registered under a name, in registration order (two for "anchor":
// 98, -311; two for "variables": 1406, 204; one for most names). For an
// "undefined_tag_<id>" name the list holds that id; empty for unknown names.
QList<int> blockTagIds(const QString& name);

// The id a text-form reader should use for a name whose value is a plain
// value (number, string, bool): the name's negative id when it has one
// ("anchor" gives -311), else blockTagId(name).
int blockValueTagId(const QString& name);

// The object type registered for a tag; -1 when none.
int blockTagType(int tag);

// The tag registered last for an object type; 0 when none.
int blockTypeTag(int objectType);

// Sizes of the tables, for checks of the dictionary's contents.
int blockTagCount();      // distinct ids with a name
int blockTagTypeCount();  // tags with an object type
