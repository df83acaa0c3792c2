// Counts the frames that a program shows, for frame_rate.sh: loaded before SDL, it passes each
// swap on, and writes to the file SWAP_COUNTER_FILE the frames a second between
// SWAP_COUNTER_SETTLE seconds after the first swap and the last one, and the processor time of
// all the program's threads a frame in those, in milliseconds.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static long counted;
static double first, from, last;
static double fromCpu, lastCpu;

static double now(void) {
    struct timespec clock;
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return (double)clock.tv_sec + (double)clock.tv_nsec / 1e9;
}

static double cpu(void) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

static void report(void) {
    const char* file = getenv("SWAP_COUNTER_FILE");
    FILE* out = file ? fopen(file, "w") : NULL;
    if (out) {
        const double frames = (double)(counted > 1 ? counted - 1 : 1);
        fprintf(out, "%.2f %.2f\n", counted > 1 ? frames / (last - from) : 0.0,
                (lastCpu - fromCpu) * 1e3 / frames);
        fclose(out);
    }
}

void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    if (!swap) {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    swap(window);
    const double time = now();
    const char* settle = getenv("SWAP_COUNTER_SETTLE");
    if (first == 0.0) {
        first = time;
    }
    if (time - first >= (settle ? atof(settle) : 4.0)) {
        if (counted++ == 0) {
            from = time;
            fromCpu = cpu();
        }
        last = time;
        lastCpu = cpu();
        if (counted % 120 == 0) {
            report();
        }
    }
}

__attribute__((destructor)) static void finish(void) {
    report();
}
