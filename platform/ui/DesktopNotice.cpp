#include "platform/ui/DesktopNotice.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace platform::ui {

bool SendDesktopNotice(const QDBusConnection& bus, const QString& appName, const QString& icon,
                       const QString& summary, const QString& body) {
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kNotificationService), QString::fromLatin1(kNotificationPath),
        QString::fromLatin1(kNotificationService), QStringLiteral("Notify"));
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
    // a new notice, no actions, the desktop's own timeout.
    call << appName << quint32(0) << icon << summary << body << QStringList() << QVariantMap()
         << qint32(-1);
    call.setAutoStartService(true);
    return bus.send(call);
}

} // namespace platform::ui
