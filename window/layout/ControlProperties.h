#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// Properties every control and menu item of the window may carry: the hint
// (shown in the status bar) and the help context (the topic F1 opens).
inline constexpr const char* kHintProperty = "hint";
inline constexpr const char* kHelpContextProperty = "helpContext";

inline QString OwnHint(const QObject* object)
{
    return object ? object->property(kHintProperty).toString() : QString();
}

// The hint the status bar shows for a control: its own, or the nearest
// parent's when it has none.
inline QString EffectiveHint(const QObject* object)
{
    for (; object; object = object->parent()) {
        const QString hint = OwnHint(object);
        if (!hint.isEmpty())
            return hint;
    }
    return QString();
}

inline int OwnHelpContext(const QObject* object)
{
    return object ? object->property(kHelpContextProperty).toInt() : 0;
}

// The help context of a control or menu item, or of its nearest parent that
// has one; 0 when none has.
inline int EffectiveHelpContext(const QObject* object)
{
    for (; object; object = object->parent()) {
        if (const int context = OwnHelpContext(object))
            return context;
    }
    return 0;
}
