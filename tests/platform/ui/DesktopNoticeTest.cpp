// Desktop notices against a session bus of the test's own (a private dbus-daemon), where a small
// notification server of the test's own takes the calls.

#include "platform/ui/DesktopNotice.h"

#include "platform/ui/QtInteraction.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using platform::ui::kNotificationPath;
using platform::ui::kNotificationService;

// A bus with no services to start: a call to a name nobody owns fails at once.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The notification service: keeps each call and answers Notify with a notice number.
class NotificationServer : public QDBusVirtualObject {
public:
    // Every message is recorded, not only Notify. A Notify reply carries the call count after
    // recording, so the first notice gets 1. Returning true tells Qt the message was handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back(message);
        if (message.member() == QLatin1String("Notify"))
            connection.send(message.createReply(QVariant::fromValue(quint32(calls.size()))));
        return true;
    }
    // An empty string means no introspection data is offered for the path.
    QString introspect(const QString&) const override { return {}; }

    // The calls, in order of arrival. WaitForCalls polls this and the tests read it.
    std::vector<QDBusMessage> calls;
};

// The fixture gives every test a private bus whose address is in DBUS_SESSION_BUS_ADDRESS. A test
// calls Serve before anything it sends should reach the server. TearDown drops the named
// connections before it stops the daemon.
class DesktopNotice : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString config = folder.filePath("bus.conf");
        // The file must be on disk before the daemon starts, because the daemon reads it at
        // launch.
        std::ofstream(config.toStdString()) << kBusConfig;
        // --nofork keeps the daemon as the child that QProcess can terminate. --print-address=1
        // writes its address on standard output.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted()) << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(10000));
        // The first line of output is the address; trimming drops its newline.
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // The program's own session bus is this one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }
    void TearDown() override {
        // Qt caches connections by name. Without these calls, the next test's connectToBus with
        // the same name would reuse a connection to a daemon that is gone.
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        daemon.terminate();
        daemon.waitForFinished();
    }

    // The server on the bus, owning the service's name.
    void Serve() {
        // The name "server" makes this a bus peer apart from the "client" connection, so messages
        // really cross the daemon.
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("server"));
        ASSERT_TRUE(bus.isConnected());
        // The object is registered before the name is taken, so no call can arrive at the path
        // before something handles it.
        ASSERT_TRUE(bus.registerVirtualObject(QString::fromLatin1(kNotificationPath), &server));
        ASSERT_TRUE(bus.registerService(QString::fromLatin1(kNotificationService)));
    }
    // Incoming D-Bus messages are delivered only through the event loop. The loop is therefore run
    // in 50 ms slices until `count` calls are recorded or 10 seconds pass.
    bool WaitForCalls(std::size_t count) {
        const QDeadlineTimer deadline(10000);
        while (server.calls.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return server.calls.size() >= count;
    }
    // The signature is Notify's: app name, id to replace, icon, summary, body, actions, hints and
    // timeout. The actions and hints, at indices 5 and 6, are not checked.
    static void ExpectNotice(const QDBusMessage& call, const QString& app, const QString& icon,
                             const QString& summary, const QString& body) {
        EXPECT_EQ(call.interface(), QString::fromLatin1(kNotificationService));
        EXPECT_EQ(call.path(), QString::fromLatin1(kNotificationPath));
        EXPECT_EQ(call.member(), "Notify");
        EXPECT_EQ(call.signature(), "susssasa{sv}i");
        const QList<QVariant> args = call.arguments();
        ASSERT_EQ(args.size(), 8);
        EXPECT_EQ(args[0].toString(), app);
        EXPECT_EQ(args[1].toUInt(), 0u) << "a new notice, replacing none";
        EXPECT_EQ(args[2].toString(), icon);
        EXPECT_EQ(args[3].toString(), summary);
        EXPECT_EQ(args[4].toString(), body);
        EXPECT_EQ(args[7].toInt(), -1) << "the desktop's own timeout";
    }

    QTemporaryDir folder;
    QProcess daemon;
    QString address;
    NotificationServer server;
};

TEST_F(DesktopNotice, TheServiceGetsTheNoticeWithItsTexts) {
    Serve();
    const QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    // Here the connection is chosen by the caller. A true result means the call was sent.
    ASSERT_TRUE(platform::ui::SendDesktopNotice(
        client, QStringLiteral("Zanfor"), QStringLiteral("zanfor"), QStringLiteral("Backup"),
        QStringLiteral("Backup written: 17 files, 218 KB")));
    ASSERT_TRUE(WaitForCalls(1));
    ExpectNotice(server.calls[0], QStringLiteral("Zanfor"), QStringLiteral("zanfor"),
                 QStringLiteral("Backup"), QStringLiteral("Backup written: 17 files, 218 KB"));
}

// QtInteraction picks its own bus, which is the private one because of SetUp. The app name and
// icon come from the display name and desktop file name set just before.
TEST_F(DesktopNotice, TheWindowsNoticeGoesToTheSessionBusInTheProgramsName) {
    Serve();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zanfor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zanfor"));
    platform::ui::QtInteraction ui;
    ui.Notify(QStringLiteral("Zanfor"),
              QStringLiteral("Download cut short: the phone was disconnected."));
    ASSERT_TRUE(WaitForCalls(1));
    ExpectNotice(server.calls[0], QStringLiteral("Zanfor"), QStringLiteral("zanfor"),
                 QStringLiteral("Zanfor"),
                 QStringLiteral("Download cut short: the phone was disconnected."));
}

TEST_F(DesktopNotice, NoServiceOrNoBusHoldsNothingUp) {
    // Nobody owns the service's name: the call goes out, and its error answer is not waited for.
    const QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    // true only means the message left. The error reply for the unowned name is never awaited.
    EXPECT_TRUE(platform::ui::SendDesktopNotice(client, QStringLiteral("Zanfor"), QString(),
                                                QStringLiteral("s"), QStringLiteral("b")));
    // No bus at all: nothing is sent.
    const QDBusConnection none(QStringLiteral("never connected"));
    // A connection built from a name alone is not connected, so false is expected.
    EXPECT_FALSE(platform::ui::SendDesktopNotice(none, QStringLiteral("Zanfor"), QString(),
                                                 QStringLiteral("s"), QStringLiteral("b")));
    // The service, started later, gets what is sent from then on.
    Serve();
    EXPECT_TRUE(platform::ui::SendDesktopNotice(client, QStringLiteral("Zanfor"), QString(),
                                                QStringLiteral("later"), QStringLiteral("b")));
    ASSERT_TRUE(WaitForCalls(1));
    // Index 3 is the summary. Only "later" arrives because the earlier sends came before the name
    // had an owner.
    EXPECT_EQ(server.calls[0].arguments().value(3).toString(), "later");
}

} // namespace
