// Linked into the sanitizer builds of the executables, so that their leak check at exit
// reports only what is ours, with no options to remember.

// A library opened at run time stays loaded until the process ends. The GL driver keeps its
// allocations in its own globals and is unloaded when the display closes, before the leak
// check; that check would then see no reference to them and report the driver's memory as
// lost, from a module it can no longer name (so no suppression could single it out, and a
// real leak would hide behind the failed exit). Exported from the executable, this definition
// comes before the C library's in every lookup.
extern "C" int dlclose(void*) { return 0; }

// The desktop bus library keeps an allocation of its own for the life of the process when no
// session bus answers (the video start-up asks it). Not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
