#pragma once

// Makes assistive technologies see a MultiRowTabBar as QTabBar shows itself: a page tab list
// whose children are page tabs with their captions, the selected state and a press action that
// picks the page. Safe to call more than once.
void InstallMultiRowTabAccessible();
