/* Drops files onto an X window through the XDND protocol, as a file manager does: the drag source
 * side of XDND (https://www.freedesktop.org/wiki/Specifications/XDND/), for the end-to-end runs.
 *
 *   xdnd_drop WINDOW X Y FILE...
 *
 * WINDOW is the X window id (decimal or 0x hex), X Y the drop point in its coordinates, each FILE
 * an absolute path, offered as a file:// URI in text/uri-list. Exit status: 0 dropped and
 * finished, 1 usage or X errors, 2 a step timed out, 3 the target refused the drop.
 * Build: cc -o xdnd_drop xdnd_drop.c -lX11 */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kOurVersion = 5, kStepMilliseconds = 10000 };

static Display *display;
static Window source;
static Atom aAware, aProxy, aEnter, aPosition, aStatus, aLeave, aDrop, aFinished, aSelection, aActionCopy,
    aTypeList, aUriList, aTargets;
static char *uriList;  /* the offered data: one URI per line, each ending in CR LF */
static int served;      /* how often the target asked for it */

static long nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

/* file:// + the path, every byte outside the unreserved set and "/" percent-encoded: paths are
 * UTF-8 bytes, so Chinese characters and blanks arrive as %XX sequences. */
static void appendUri(const char *path) {
  static const char unreserved[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
  size_t used = uriList ? strlen(uriList) : 0;
  uriList = realloc(uriList, used + strlen("file://") + strlen(path) * 3 + 3);
  char *out = uriList + used;
  out += sprintf(out, "file://");
  for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
    if (strchr(unreserved, *p)) {
      *out++ = (char)*p;
    } else {
      out += sprintf(out, "%%%02X", *p);
    }
  }
  strcpy(out, "\r\n");
}

static long propertyValue(Window w, Atom property) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char *data = NULL;
  long value = -1;
  if (XGetWindowProperty(display, w, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32) {
    value = (long)*(unsigned long *)data;
  }
  if (data) XFree(data);
  return value;
}

/* The XDND-aware window at the point: the given window if it says so, else the deepest of its
 * descendants under the point that does (Wine marks its top-level X windows). */
static Window awareWindowAt(Window w, int x, int y) {
  for (;;) {
    if (propertyValue(w, aAware) >= 0) return w;
    Window child, below;
    int same_x, same_y;
    if (!XTranslateCoordinates(display, w, w, x, y, &same_x, &same_y, &child) || child == None) return None;
    XTranslateCoordinates(display, w, child, x, y, &x, &y, &below);
    w = child;
  }
}

static void sendMessage(Window to, Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)source;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(display, to, False, NoEventMask, &e);
  XFlush(display);
}

/* The target reads the data through the XdndSelection, which we own. */
static void answerSelectionRequest(const XSelectionRequestEvent *request) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  reply.xselection.property = None;
  Atom property = request->property != None ? request->property : request->target;
  if (request->selection == aSelection && request->target == aUriList) {
    XChangeProperty(display, request->requestor, property, aUriList, 8, PropModeReplace, (unsigned char *)uriList,
                    (int)strlen(uriList));
    reply.xselection.property = property;
    ++served;
  } else if (request->selection == aSelection && request->target == aTargets) {
    Atom targets[2] = {aTargets, aUriList};
    XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace, (unsigned char *)targets, 2);
    reply.xselection.property = property;
  }
  XSendEvent(display, request->requestor, False, NoEventMask, &reply);
  XFlush(display);
}

/* Handles events until a client message of that type arrives (copied to got) or the step's time
 * runs out; selection requests are answered meanwhile. */
static int waitForMessage(Atom type, XClientMessageEvent *got) {
  long deadline = nowMs() + kStepMilliseconds;
  for (;;) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == SelectionRequest) answerSelectionRequest(&e.xselectionrequest);
      if (e.type == ClientMessage && e.xclient.message_type == type) {
        *got = e.xclient;
        return 1;
      }
    }
    long left = deadline - nowMs();
    if (left <= 0) return 0;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, (int)(left < 100 ? left : 100));
  }
}

static int xError(Display *d, XErrorEvent *e) {
  char text[256];
  XGetErrorText(d, e->error_code, text, sizeof text);
  fprintf(stderr, "xdnd_drop: X error: %s\n", text);
  exit(1);
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: xdnd_drop WINDOW X Y FILE...\n");
    return 1;
  }
  Window window = (Window)strtoul(argv[1], NULL, 0);
  int x = atoi(argv[2]), y = atoi(argv[3]);
  for (int i = 4; i < argc; ++i) {
    if (argv[i][0] != '/') {
      fprintf(stderr, "xdnd_drop: %s is not an absolute path\n", argv[i]);
      return 1;
    }
    appendUri(argv[i]);
  }
  display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "xdnd_drop: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(xError);
  aAware = XInternAtom(display, "XdndAware", False);
  aProxy = XInternAtom(display, "XdndProxy", False);
  aEnter = XInternAtom(display, "XdndEnter", False);
  aPosition = XInternAtom(display, "XdndPosition", False);
  aStatus = XInternAtom(display, "XdndStatus", False);
  aLeave = XInternAtom(display, "XdndLeave", False);
  aDrop = XInternAtom(display, "XdndDrop", False);
  aFinished = XInternAtom(display, "XdndFinished", False);
  aSelection = XInternAtom(display, "XdndSelection", False);
  aActionCopy = XInternAtom(display, "XdndActionCopy", False);
  aTypeList = XInternAtom(display, "XdndTypeList", False);
  aUriList = XInternAtom(display, "text/uri-list", False);
  aTargets = XInternAtom(display, "TARGETS", False);

  Window root = DefaultRootWindow(display);
  int rootX, rootY;
  Window child;
  XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
  Window target = awareWindowAt(window, x, y);
  if (target == None) {
    fprintf(stderr, "xdnd_drop: no XdndAware window at %d,%d of 0x%lx\n", x, y, window);
    return 1;
  }
  long theirVersion = propertyValue(target, aAware);
  long version = theirVersion < kOurVersion ? theirVersion : kOurVersion;
  if (version < 2) {
    fprintf(stderr, "xdnd_drop: the target speaks XDND version %ld; at least 2 is needed\n", theirVersion);
    return 1;
  }
  /* Messages go to the proxy when the target names one, but still name the target. */
  long proxy = propertyValue(target, aProxy);
  Window to = proxy > 0 ? (Window)proxy : target;

  source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  Atom types[1] = {aUriList};
  XChangeProperty(display, source, aTypeList, XA_ATOM, 32, PropModeReplace, (unsigned char *)types, 1);
  XSetSelectionOwner(display, aSelection, source, CurrentTime);
  if (XGetSelectionOwner(display, aSelection) != source) {
    fprintf(stderr, "xdnd_drop: could not own the XdndSelection\n");
    return 1;
  }
  printf("target 0x%lx (XDND version %ld), drop at %d,%d on the screen\n", target, theirVersion, rootX, rootY);

  XClientMessageEvent reply;
  sendMessage(to, target, aEnter, version << 24, (long)aUriList, None, None);
  sendMessage(to, target, aPosition, 0, ((long)rootX << 16) | (rootY & 0xFFFF), CurrentTime, (long)aActionCopy);
  if (!waitForMessage(aStatus, &reply)) {
    fprintf(stderr, "xdnd_drop: no XdndStatus within %d ms\n", kStepMilliseconds);
    sendMessage(to, target, aLeave, 0, 0, 0, 0);
    return 2;
  }
  if (!(reply.data.l[1] & 1)) {
    printf("the target refused the drop\n");
    sendMessage(to, target, aLeave, 0, 0, 0, 0);
    return 3;
  }
  printf("the target accepts the drop\n");
  sendMessage(to, target, aDrop, 0, CurrentTime, 0, 0);
  if (!waitForMessage(aFinished, &reply)) {
    fprintf(stderr, "xdnd_drop: no XdndFinished within %d ms\n", kStepMilliseconds);
    return 2;
  }
  printf("dropped %d file(s); the target read the list %d time(s)\n", argc - 4, served);
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return 0;
}
