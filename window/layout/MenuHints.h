#pragma once

class QMenu;
class QWidget;

// Shows the hint of a menu's highlighted item in the main window's status bar.
// A popped-up menu is a window of its own, so the hint its item reports stops
// there; this hands it to the main window and gives the bar back to the
// controls when the menu closes. Submenus are included.
void ForwardMenuHints(QWidget* window, QMenu* menu);
