#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). The call is sent without waiting for its
// reply, so a desktop without the service, or a slow one, never holds the window up.

#include <QDBusConnection>
#include <QString>

namespace platform::ui {

inline constexpr const char* kNotificationService = "org.freedesktop.Notifications";
inline constexpr const char* kNotificationPath = "/org/freedesktop/Notifications";

// Sends the notification from appName, with the icon named by the desktop file's icon; false when
// no session bus is there or the call could not be sent.
bool SendDesktopNotice(const QDBusConnection& bus, const QString& appName, const QString& icon,
                       const QString& summary, const QString& body);

} // namespace platform::ui
