// Counts the frames from a key or a resize to its picture, for key_to_picture.sh. Loaded before
// SDL into the game under an X server, it grabs the window as the display shows it after each of
// the FRAME_GRABBER_FRAMES swaps (16) that follow each key pressed and each resize that the game
// takes from SDL, and writes to the file FRAME_GRABBER_LOG a line for each such event: what it was,
// the swap, counted from 1 for the one in the frame that took it, from which the picture stays
// within FRAME_GRABBER_STILL of the pixels (0.01) of the last one grabbed, which stands for the
// settled picture (what moves by itself, such as a pulsing button, is no change), and how many
// pixels of the first swap's picture differ from that one. The first and settled pictures are
// kept beside the log as PPM files.
//
// With FRAME_GRABBER_REFRESH=HZ it stands in for a display that paces the swaps: the swap interval
// is granted, the display says it refreshes HZ times a second, and each swap waits for the next
// refresh.
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define MOST_FRAMES 64

struct Frame {
    int width, height;
    unsigned char* rgb;
};

static struct Frame frames[MOST_FRAMES];
static int grabbed;
static int remaining;
static int events;
static char event[64];

static void* next(const char* name) {
    return dlsym(RTLD_NEXT, name);
}

static int refreshRate(void) {
    const char* rate = getenv("FRAME_GRABBER_REFRESH");
    return rate ? atoi(rate) : 0;
}

static long differing(const struct Frame* a, const struct Frame* b) {
    const int width = a->width > b->width ? a->width : b->width;
    const int height = a->height > b->height ? a->height : b->height;
    long count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int inA = x < a->width && y < a->height;
            const int inB = x < b->width && y < b->height;
            count += inA != inB || (inA && memcmp(a->rgb + 3 * ((size_t)y * a->width + x),
                                                  b->rgb + 3 * ((size_t)y * b->width + x), 3) != 0);
        }
    }
    return count;
}

static void keep(const struct Frame* frame, const char* log, const char* which) {
    char path[4096];
    snprintf(path, sizeof path, "%s-%d-%s.ppm", log, events, which);
    FILE* out = fopen(path, "wb");
    if (out) {
        fprintf(out, "P6\n%d %d\n255\n", frame->width, frame->height);
        fwrite(frame->rgb, 3, (size_t)frame->width * frame->height, out);
        fclose(out);
    }
}

static void report(void) {
    const char* log = getenv("FRAME_GRABBER_LOG");
    FILE* out = log ? fopen(log, "a") : NULL;
    if (out && grabbed > 0) {
        const struct Frame* settled = &frames[grabbed - 1];
        const char* share = getenv("FRAME_GRABBER_STILL");
        const long still = (long)((share ? atof(share) : 0.01) * settled->width * settled->height);
        int from = grabbed - 1;
        while (from > 0 && differing(&frames[from - 1], settled) <= still) {
            --from;
        }
        fprintf(out, "%s %d %ld\n", event, from + 1, differing(&frames[0], settled));
        keep(&frames[0], log, "first");
        keep(settled, log, "settled");
    }
    if (out) {
        fclose(out);
    }
    for (int frame = 0; frame < grabbed; ++frame) {
        free(frames[frame].rgb);
    }
    grabbed = 0;
}

static void grab(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    // The game's own connection, so that its picture has reached the server.
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, attributes.width,
                              attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        return;
    }
    struct Frame* frame = &frames[grabbed++];
    frame->width = image->width;
    frame->height = image->height;
    frame->rgb = malloc((size_t)image->width * image->height * 3);
    const int direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < image->height; ++y) {
        const unsigned char* row =
            (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
        unsigned char* rgb = frame->rgb + 3 * (size_t)y * image->width;
        for (int x = 0; x < image->width; ++x, rgb += 3) {
            const unsigned long pixel = direct ? (unsigned long)row[4 * x + 2] << 16 |
                                                     (unsigned long)row[4 * x + 1] << 8 | row[4 * x]
                                               : XGetPixel(image, x, y);
            rgb[0] = (pixel >> 16) & 255;
            rgb[1] = (pixel >> 8) & 255;
            rgb[2] = pixel & 255;
        }
    }
    XDestroyImage(image);
}

int SDL_PollEvent(SDL_Event* taken) {
    static int (*poll)(SDL_Event*);
    if (!poll) {
        poll = (int (*)(SDL_Event*))next("SDL_PollEvent");
    }
    const int got = poll(taken);
    if (!got || !taken) {
        return got;
    }
    const int key = taken->type == SDL_KEYDOWN && !taken->key.repeat;
    const int resize =
        taken->type == SDL_WINDOWEVENT && taken->window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    if (key || resize) {
        report();
        ++events;
        if (key) {
            snprintf(event, sizeof event, "key-%s", SDL_GetKeyName(taken->key.keysym.sym));
        } else {
            snprintf(event, sizeof event, "resize-%dx%d", taken->window.data1, taken->window.data2);
        }
        const char* count = getenv("FRAME_GRABBER_FRAMES");
        remaining = count ? atoi(count) : 16;
        remaining = remaining < 1 ? 1 : remaining > MOST_FRAMES ? MOST_FRAMES : remaining;
    }
    return got;
}

static void waitForRefresh(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long period = 1000000000LL / refreshRate();
    const long long at = now.tv_sec * 1000000000LL + now.tv_nsec;
    const long long due = (at / period + 1) * period;
    const struct timespec until = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*swap)(SDL_Window*);
    if (!swap) {
        swap = (void (*)(SDL_Window*))next("SDL_GL_SwapWindow");
    }
    if (refreshRate() > 0) {
        waitForRefresh();
    }
    swap(window);
    if (remaining > 0) {
        grab(window);
        if (--remaining == 0) {
            report();
        }
    }
}

int SDL_GL_SetSwapInterval(int interval) {
    static int (*set)(int);
    if (!set) {
        set = (int (*)(int))next("SDL_GL_SetSwapInterval");
    }
    const int answer = set(interval);
    return refreshRate() > 0 ? 0 : answer;
}

int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode) {
    static int (*get)(int, SDL_DisplayMode*);
    if (!get) {
        get = (int (*)(int, SDL_DisplayMode*))next("SDL_GetCurrentDisplayMode");
    }
    const int answer = get(display, mode);
    if (answer == 0 && refreshRate() > 0) {
        mode->refresh_rate = refreshRate();
    }
    return answer;
}

__attribute__((destructor)) static void finish(void) {
    report();
}
