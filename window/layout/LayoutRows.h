#pragma once

#include "window/shell/UnCalc.h"

#include <QObject>

#include <type_traits>

// What the window's layout tables (FormLayout.cpp, MenuLayout.cpp) share: how
// a row names the member of TForm1 that holds the object it builds.

// Stores a built control, menu or menu item in its member. False when the
// object is not of the member's type; the member is then left empty.
template <auto Member>
bool Put(TForm1& form, QObject* object)
{
    using Pointer = std::remove_reference_t<decltype(form.*Member)>;
    form.*Member = qobject_cast<Pointer>(object);
    return form.*Member != nullptr;
}

using PutMember = bool (*)(TForm1& form, QObject* object);

// A row's first two columns: the object's name, which is its member's name,
// and how it is stored there. A table file undefines both after its table.
#define C(member) #member, &Put < &TForm1::member>
// The same for an object that has a name but no member.
#define UNNAMED(name) name, nullptr
