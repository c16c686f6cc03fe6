"""What a screen reader sees of the calculator, read through AT-SPI.

Starts the program given as the only argument (on the display and D-Bus session it inherits),
then checks: the window is a frame named by its caption; the tabs are a page tab list of twelve
named page tabs; a tab's action shows its page; every field, once its page is shown, is named
by its label. Prints what it found and exits non-zero on the first failure.
"""

import os
import signal
import subprocess
import sys
import time

import pyatspi

CAPTION = "Калькулятор металлопроката"
PAGES = ["Труба", "Профильная труба", "Пруток", "Лента, лист, плита, прямоугольный стержень",
         "Арматура", "Уголок", "Шестигранник", "Швеллер", "Двутавр", "Шар", "Конус", "Пирамида"]
MODE_GROUP = "Способ задания размеров"
FIELD_ROLES = {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
               pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON}


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def has_state(node, state):
    return node.getState().contains(state)


def wait_for(what, find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the bus may answer for a window still being built
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise CheckFailed("timed out waiting for " + what)


def find_frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == CAPTION:
                return window
    return None


def check_frame(frame):
    role = frame.getRoleName()
    expect(frame.getRole() == pyatspi.ROLE_FRAME, f"the window is a {role}, not a frame")
    print(f"window: {role} \"{frame.name}\"")


def check_tab_list(frame):
    lists = [n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST]
    expect(len(lists) == 1, f"{len(lists)} page tab lists instead of one")
    tab_list = lists[0]
    tabs = list(tab_list)
    roles = {tab.getRole() for tab in tabs}
    names = [tab.name for tab in tabs]
    print(f"{tab_list.getRoleName()} \"{tab_list.name}\" of {len(tabs)} "
          + ", ".join(sorted({tab.getRoleName() for tab in tabs})))
    expect(roles == {pyatspi.ROLE_PAGE_TAB}, "the tab list holds something other than page tabs")
    expect(names == PAGES, f"page tabs named {names}")
    selected = [tab.name for tab in tabs if has_state(tab, pyatspi.STATE_SELECTED)]
    expect(selected == [PAGES[0]], f"selected at start: {selected}")
    for tab in tabs:
        expect(has_state(tab, pyatspi.STATE_SELECTABLE), f"tab \"{tab.name}\" is not selectable")
    print("page tabs: " + "; ".join(names) + f" (selected: {selected[0]})")
    return tabs


def page_panels(frame):
    """The page widgets, named as their tabs, outside the tab list."""
    return {n.name: n for n in descendants(frame)
            if n.name in PAGES and n.getRole() != pyatspi.ROLE_PAGE_TAB}


def check_pick(frame, tabs, index):
    tab = tabs[index]
    action = tab.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    expect(action.nActions >= 1, f"tab \"{tab.name}\" has no action")
    action.doAction(0)
    wait_for(f"tab \"{tab.name}\" to be selected", lambda: has_state(tab, pyatspi.STATE_SELECTED), 10)
    panels = page_panels(frame)
    expect(tab.name in panels, f"no page named \"{tab.name}\"")
    wait_for(f"page \"{tab.name}\" to show",
             lambda: has_state(page_panels(frame)[tab.name], pyatspi.STATE_SHOWING), 10)
    others = [name for name, panel in page_panels(frame).items()
              if name != tab.name and has_state(panel, pyatspi.STATE_SHOWING)]
    expect(not others, f"other pages still showing: {others}")
    still = [t.name for t in tabs if t is not tab and has_state(t, pyatspi.STATE_SELECTED)]
    expect(not still, f"other tabs still selected: {still}")
    print(f"action \"{names[0]}\" of tab \"{tab.name}\": tab selected, page \"{tab.name}\" "
          "showing, no other page showing")


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def check_fields(frame, tabs):
    panels = page_panels(frame)
    expect(sorted(panels) == sorted(PAGES), f"pages found: {sorted(panels)}")
    total = 0
    for index, name in enumerate(PAGES):
        # A page's fields are made when it is first shown, so each is picked as a user would.
        check_pick(frame, tabs, index)
        page = page_panels(frame)[name]
        nodes = list(descendants(page))
        labels = {n.name for n in nodes if n.getRole() == pyatspi.ROLE_LABEL}
        fields = [n for n in nodes if n.getRole() in FIELD_ROLES]
        groups = [n for n in nodes if any(c is not None and c.getRole() == pyatspi.ROLE_RADIO_BUTTON
                                          for c in n)]
        expect(len(fields) >= 4, f"page \"{name}\": only {len(fields)} fields")
        for field in fields:
            # Screen readers speak a field's labelled-by label; Qt names a drop-down list by
            # its shown item on Linux and leaves the label to that relation.
            by = [t.name for t in labelled_by(field) if t.getRole() == pyatspi.ROLE_LABEL]
            expect(by and by[0] in labels,
                   f"page \"{name}\": {field.getRoleName()} \"{field.name}\" labelled by {by}")
            if field.getRole() != pyatspi.ROLE_COMBO_BOX:
                expect(field.name == by[0],
                       f"page \"{name}\": {field.getRoleName()} \"{field.name}\" not named "
                       f"\"{by[0]}\"")
        for group in groups:
            expect(group.name == MODE_GROUP, f"page \"{name}\": radio group named \"{group.name}\"")
            for button in group:
                expect(button.name, f"page \"{name}\": a radio button without a name")
        total += len(fields) + len(groups)
        print(f"page \"{name}\": {len(fields)} fields, {len(groups)} radio groups, all named by "
              "their labels")
    print(f"{total} fields on twelve pages, every one labelled")


def main():
    program = sys.argv[1]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    calculator = subprocess.Popen([program], env=environment)
    try:
        frame = wait_for(f"a window named \"{CAPTION}\"", find_frame)
        check_frame(frame)
        tabs = check_tab_list(frame)
        for index in (9, 3, 0):
            check_pick(frame, tabs, index)
        check_fields(frame, tabs)
        print("AT-SPI check passed")
        return 0
    except CheckFailed as failure:
        print("AT-SPI check FAILED: " + str(failure))
        return 1
    finally:
        calculator.send_signal(signal.SIGTERM)
        try:
            calculator.wait(10)
        except subprocess.TimeoutExpired:
            calculator.kill()


if __name__ == "__main__":
    sys.exit(main())
