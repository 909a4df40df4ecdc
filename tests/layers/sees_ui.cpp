// Compiles only where the interface layer is visible.
#if !__has_include("ui/CMakeLists.txt")
#error "the interface layer is not visible here"
#endif
int layerRuleProbe() { return 0; }
