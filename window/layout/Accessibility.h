#pragma once

#include <QString>
#include <QStringList>

#include <span>

class QObject;
class QWidget;
class TForm1;

// What a screen reader says about the window's controls, and the order in
// which Tab walks them. Both are applied once, after the window is built.
// Each returns the names of its table that no control of the window has,
// one line each, for the window's list of unresolved names.

// Gives every control a spoken name (its caption, or for a picture or a
// symbol what it does in words) and its hint as the description.
[[nodiscard]] QStringList ApplyAccessibleNames(TForm1& form);
// The same for the complex panel's controls, built later than the rest.
[[nodiscard]] QStringList ApplyComplexPanelNames(TForm1& form);

// Keeps a control's description equal to its hint when the hint changes.
void FollowHint(QObject* control, const QString& hint);

// Chains the controls that take the focus in the order of the visible
// layout, group by group: the left column from top to bottom, then the
// settings and the view area of the right column.
[[nodiscard]] QStringList ApplyTabOrder(TForm1& form);
// Puts the complex panel's fields, built later than the rest, in their
// place at the end of the chain.
[[nodiscard]] QStringList ApplyComplexPanelTabOrder(TForm1& form);

// The names of the Tab chain, in order (the controls that are hidden in a
// size mode drop out of it while they are hidden).
std::span<const char* const> TabOrderNames();
