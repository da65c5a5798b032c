/* Times a program from its start to the first pixels it puts on the screen: the first damage
 * the X server reports on the root window (XDamage) after the program was started, that is
 * when the server has the pixels, not when the program has asked for them. The program is then
 * ended. Prints "<seconds> <peak memory in KiB>". Run it on a display of its own where nothing
 * else draws (tools/measure-startup.sh).
 *
 *   first_damage [--shot FILE.ppm] PROGRAM [ARGS...]   with --shot, waits one second more and
 *                                                      writes the screen to FILE.ppm first
 *   first_damage --diff A.ppm B.ppm                    prints the pixels that differ, and all
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int write_screen(Display* display, const char* file) {
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    FILE* out = fopen(file, "wb");
    if (!image || !out)
        return 1;
    fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            unsigned char rgb[3] = {(unsigned char)((pixel & image->red_mask) >> 16),
                                    (unsigned char)((pixel & image->green_mask) >> 8),
                                    (unsigned char)(pixel & image->blue_mask)};
            fwrite(rgb, 1, 3, out);
        }
    fclose(out);
    XDestroyImage(image);
    return 0;
}

static unsigned char* read_ppm(const char* file, int* width, int* height) {
    FILE* in = fopen(file, "rb");
    int max = 0;
    if (!in || fscanf(in, "P6 %d %d %d", width, height, &max) != 3 || max != 255)
        return NULL;
    fgetc(in);
    size_t size = (size_t)*width * (size_t)*height * 3;
    unsigned char* pixels = malloc(size);
    if (!pixels || fread(pixels, 1, size, in) != size)
        return NULL;
    fclose(in);
    return pixels;
}

static int diff(const char* a, const char* b) {
    int wa, ha, wb, hb;
    unsigned char* pa = read_ppm(a, &wa, &ha);
    unsigned char* pb = read_ppm(b, &wb, &hb);
    if (!pa || !pb || wa != wb || ha != hb) {
        fprintf(stderr, "first_damage: cannot compare %s and %s\n", a, b);
        return 1;
    }
    long differing = 0;
    for (long i = 0; i < (long)wa * ha; ++i)
        differing += memcmp(pa + 3 * i, pb + 3 * i, 3) != 0;
    printf("%ld %ld\n", differing, (long)wa * ha);
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc == 4 && strcmp(argv[1], "--diff") == 0)
        return diff(argv[2], argv[3]);
    int first = 1;
    const char* shot = NULL;
    if (argc > 2 && strcmp(argv[1], "--shot") == 0) {
        shot = argv[2];
        first = 3;
    }
    if (first >= argc) {
        fprintf(stderr, "usage: first_damage [--shot FILE.ppm] PROGRAM [ARGS...]\n"
                        "       first_damage --diff A.ppm B.ppm\n");
        return 2;
    }
    /* A loaded display server now and then refuses a connection for a moment: try for 2 s. */
    Display* display = XOpenDisplay(NULL);
    for (int tries = 0; !display && tries < 20; ++tries) {
        poll(NULL, 0, 100);
        display = XOpenDisplay(NULL);
    }
    int event_base, error_base;
    if (!display || !XDamageQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "first_damage: no display with the DAMAGE extension\n");
        return 1;
    }
    Window root = DefaultRootWindow(display);
    Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display)) { /* what the screen held before */
        XEvent event;
        XNextEvent(display, &event);
    }
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);

    const double start = now();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    double seen = -1;
    struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    while (seen < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == event_base + XDamageNotify) {
                seen = now();
                break;
            }
        }
        if (seen >= 0)
            break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "first_damage: %s ended before drawing\n", argv[first]);
            return 1;
        }
        if (now() - start > 30) {
            fprintf(stderr, "first_damage: %s drew nothing in 30 s\n", argv[first]);
            kill(child, SIGKILL);
            return 1;
        }
        poll(&connection, 1, 100);
    }
    if (shot) {
        sleep(1);
        write_screen(display, shot);
    }
    kill(child, SIGKILL);
    int status;
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    printf("%.6f %ld\n", seen - start, usage.ru_maxrss);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
