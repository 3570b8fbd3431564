// Preloaded into the client by the window tests: a library opened at run time stays loaded
// until the process ends. The GL driver keeps its allocations in its own globals and is
// unloaded when the display closes, before the leak check at exit; that check would then see
// no reference to them and report the driver's memory as lost.
extern "C" int dlclose(void*) { return 0; }
