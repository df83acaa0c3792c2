// Tells when a program first opens a file, for second_names.sh: loaded before the C library, it
// passes each open on, and at the first whose path holds OPEN_CLOCK_MARK writes the clock of the
// system in nanoseconds since 1970 to the file OPEN_CLOCK_FILE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

// Set by the first matching open and never cleared, so one process reports once, whichever of its
// threads gets there first.
static atomic_int told;

static void look(const char* path) {
    const char* mark = getenv("OPEN_CLOCK_MARK");
    // The exchange stands last so that only a matching path reaches it; earlier in the chain, an
    // open of some other file would use up the single report.
    if (!path || !mark || !strstr(path, mark) || atomic_exchange(&told, 1)) {
        return;
    }
    struct timespec clock;
    // Read before the report file is looked up and opened, and before the caller's own open is
    // passed on, so neither adds to the time.
    clock_gettime(CLOCK_REALTIME, &clock);
    const char* name = getenv("OPEN_CLOCK_FILE");
    // The next `fopen` is fetched by name because a plain call would come back to the one defined
    // below.
    FILE* (*openStream)(const char*, const char*) = dlsym(RTLD_NEXT, "fopen");
    FILE* file = name ? openStream(name, "w") : NULL;
    if (file) {
        // Whole nanoseconds in 64 bits: 2 s and 5 ns are written as 2000000005.
        fprintf(file, "%lld\n", (long long)clock.tv_sec * 1000000000LL + clock.tv_nsec);
        fclose(file);
    }
}

static mode_t modeOf(int flags, va_list more) {
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(more, mode_t) : 0;
}

static int openAs(const char* symbol, const char* path, int flags, mode_t mode) {
    // Looks first and opens afterwards, so an open that then fails counts as well.
    look(path);
    int (*next)(const char*, int, ...) = dlsym(RTLD_NEXT, symbol);
    return next(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = modeOf(flags, more);
    va_end(more);
    return openAs("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = modeOf(flags, more);
    va_end(more);
    return openAs("open64", path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list more;
    va_start(more, flags);
    const mode_t mode = modeOf(flags, more);
    va_end(more);
    // The path is compared as the caller gave it; `folder` is not resolved, so a mark in the
    // folder's own name goes unseen here.
    look(path);
    int (*next)(int, const char*, int, ...) = dlsym(RTLD_NEXT, "openat");
    return next(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    look(path);
    FILE* (*next)(const char*, const char*) = dlsym(RTLD_NEXT, "fopen");
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    look(path);
    FILE* (*next)(const char*, const char*) = dlsym(RTLD_NEXT, "fopen64");
    return next(path, mode);
}
