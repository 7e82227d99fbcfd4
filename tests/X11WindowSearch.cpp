// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "X11WindowSearch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Tests one window, not its children. It matches only if it is viewable, its WM_NAME equals title
// and, when instance is given, its WM_CLASS res_name equals instance; failed requests count as no
// match.
bool IsProgramWindow(Display* display, Window window, const std::string& title, const std::string& instance)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool named = title == name;
    XFree(name);
    // With no instance asked for, the title alone decides, and no class hint is fetched.
    if (!named || instance.empty())
        return named;
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool program = hint.res_name && instance == hint.res_name;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return program;
}

// Depth-first: a child is descended into only when it does not match itself, and the loop stops at
// the first match in XQueryTree's bottom-to-top stacking order.
Window FindIn(Display* display, Window parent, const std::string& title, const std::string& instance)
{
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A failed query, as for a window destroyed meanwhile, gives 0 for this branch, and the search
    // goes on with its siblings.
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = IsProgramWindow(display, children[i], title, instance) ? children[i]
                                                                      : FindIn(display, children[i], title, instance);
    if (children)
        XFree(children);
    return found;
}
}

unsigned long FindProgramWindow(_XDisplay* display, const std::string& title, const std::string& instance)
{
    // Only the default screen's root is searched, so windows on other screens are never found.
    return FindIn(display, DefaultRootWindow(display), title, instance);
}
