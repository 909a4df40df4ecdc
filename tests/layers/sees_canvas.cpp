// Compiles only where the canvas layer is visible.
#if !__has_include("canvas/CMakeLists.txt")
#error "the canvas layer is not visible here"
#endif
int layerRuleProbe() { return 0; }
