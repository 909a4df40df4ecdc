// Compiles only where the model layer is visible.
#if !__has_include("model/CMakeLists.txt")
#error "the model layer is not visible here"
#endif
int layerRuleProbe() { return 0; }
