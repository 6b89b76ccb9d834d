// The names the window is wired by that found nothing. Building and
// connecting the window note their misses as they go; the stored properties
// are checked once the controls stand, and the help contexts on request,
// against the topics of the help document.
#include "window/shell/UnCalc.h"

#include "core/settings/SettingsCodec.h"
#include "window/layout/ControlProperties.h"
#include "window/help/HelpViewer.h"

#include <QAction>

QObject* TForm1::NamedObject(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    if (const auto found = namedObjects_.constFind(name);
        found != namedObjects_.cend() && *found && (*found)->objectName() == name)
        return *found;
    // A name not in the index, or an object gone or renamed since it was
    // made: the index is made again from the objects there are now.
    IndexNamedObjects();
    return namedObjects_.value(name);
}

bool TForm1::InNameIndex(const QString& name) const
{
    if (namedObjects_.isEmpty())
        IndexNamedObjects();
    const auto found = namedObjects_.constFind(name);
    return found != namedObjects_.cend() && *found;
}

void TForm1::IndexNamedObjects() const
{
    namedObjects_.clear();
    AddToNameIndex(*this);
}

void TForm1::AddToNameIndex(const QObject& root) const
{
    // The names are the window's own and each names one object.
    for (QObject* object : root.findChildren<QObject*>()) {
        const QString objectName = object->objectName();
        if (!objectName.isEmpty() && !namedObjects_.contains(objectName))
            namedObjects_.insert(objectName, object);
    }
}

void TForm1::NoteUnresolved(const QString& what)
{
    unresolved_ << what;
}

void TForm1::NoteUnresolved(const QStringList& misses)
{
    unresolved_ << misses;
}

void TForm1::WarnUnresolved()
{
    for (; warnedUnresolved_ < unresolved_.size(); ++warnedUnresolved_)
        qWarning("Квиллар: unresolved: %s", qUtf8Printable(unresolved_[warnedUnresolved_]));
}

void TForm1::CheckStoredProperties()
{
    for (const settings::StoredProperty& property : settings::kStoredProperties) {
        const QString name =
            QString::fromLatin1(property.component.data(), static_cast<qsizetype>(property.component.size()));
        if (!NamedObject(name))
            NoteUnresolved(QStringLiteral("stored property %1.%2: no control of that name")
                               .arg(name, QString::fromLatin1(property.property.data(),
                                                              static_cast<qsizetype>(property.property.size()))));
    }
}

QStringList TForm1::UnresolvedNames() const
{
    QStringList names = unresolved_;
    const std::optional<QSet<int>> topics = HelpViewer::TopicContexts(HelpFileName);
    if (!topics) {
        names << QStringLiteral("help document %1: cannot be read").arg(HelpFileName);
        return names;
    }
    const auto check = [&](const QString& owner, int context) {
        if (context && !topics->contains(context))
            names << QStringLiteral("help context %1 of %2: no topic in the help document").arg(context).arg(owner);
    };
    for (const QObject* object : findChildren<QObject*>())
        check(object->objectName(), OwnHelpContext(object));
    const std::pair<const char*, const FileDialogOptions*> dialogs[] = {
        {"SD1", &SD1}, {"SD2", &SD2}, {"OD1", &OD1}, {"OD2", &OD2}};
    for (const auto& [name, dialog] : dialogs)
        check(QLatin1String(name), dialog->helpContext);
    return names;
}
