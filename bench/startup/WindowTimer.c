/* Times one X program's start: from its launch to its first top-level window
 * being mapped, and to the first paint into that window (a DAMAGE event).
 * Then closes the window as a user would (WM_DELETE_WINDOW, SIGTERM after
 * 5 s) and reports the program's peak resident set size.
 *
 *   window_timer PROGRAM [ARGS...]
 *   prints: map_ms=... paint_ms=... maxrss_kb=...
 *
 * Needs DISPLAY, a server with the DAMAGE extension and no window manager
 * (a top-level window is then a direct child of the root window). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double NowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/* Windows of other clients may vanish under us: their errors are no concern. */
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static pid_t Launch(char** argv)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, &attributes, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

/* Waits up to limitMs for the program to end; 1 when it has. */
static int AwaitExit(pid_t pid, double limitMs, struct rusage* usage)
{
    const double end = NowMs() + limitMs;
    int status = 0;
    while (NowMs() < end) {
        if (wait4(pid, &status, WNOHANG, usage) == pid)
            return 1;
        poll(NULL, 0, 1);
    }
    return 0;
}

static void Close(Display* display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: window_timer PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int damageEvent = 0, damageError = 0;
    if (display == NULL || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "window_timer: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = Launch(argv + 1);
    if (pid < 0) {
        fprintf(stderr, "window_timer: cannot start %s\n", argv[1]);
        return 2;
    }
    Window window = 0;
    double mapped = -1, painted = -1;
    const double deadline = start + 20000;
    while (painted < 0 && NowMs() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && !event.xmap.override_redirect && window == 0) {
                window = event.xmap.window;
                mapped = NowMs();
            } else if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
                if (window != 0 && damage->drawable == window && painted < 0)
                    painted = NowMs();
                XDamageSubtract(display, damage->damage, None, None);
            }
        }
        struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 5);
    }

    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    if (window != 0)
        Close(display, window);
    if (!AwaitExit(pid, 5000, &usage)) {
        kill(-pid, SIGTERM);
        if (!AwaitExit(pid, 2000, &usage)) {
            kill(-pid, SIGKILL);
            AwaitExit(pid, 2000, &usage);
        }
    }
    XCloseDisplay(display);
    if (painted < 0) {
        fprintf(stderr, "window_timer: %s showed no painted window\n", argv[1]);
        return 1;
    }
    printf("map_ms=%.3f paint_ms=%.3f maxrss_kb=%ld\n", mapped - start, painted - start, usage.ru_maxrss);
    return 0;
}
