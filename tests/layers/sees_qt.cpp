// Compiles only where Qt's headers are visible.
#if !__has_include(<QString>)
#error "Qt is not visible here"
#endif
int layerRuleProbe() { return 0; }
