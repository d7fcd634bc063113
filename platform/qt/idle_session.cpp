// SPDX-FileCopyrightText: 2026 The Kestrava team
//
// SPDX-License-Identifier: MIT

#include "platform/idle_session.h"

#include "platform/program_identity.h"
#include "platform/qt/idle_sources.h"
#include "platform/qt/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QString kWatcherName = QStringLiteral("org.kestrava.kestrava.IdleWatcher");
const QString kMutterService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kMutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kSessionManager = QStringLiteral("org.gnome.SessionManager");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// gnome-session's inhibit flag for "idle".
constexpr unsigned kInhibitIdle = 8;
// How long a saver asked to end may take before it is killed.
constexpr int kSaverEndMs = 5000;

// Mutter's watches and the ScreenSaver service, which both need slots for QtDBus.
class TIdleBus : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  using QObject::QObject;

 public slots:
  void WatchFired(uint id);
  Q_SCRIPTABLE uint Inhibit(const QString& application, const QString& reason);
  Q_SCRIPTABLE void UnInhibit(uint cookie);
};

struct TIdleState {
  std::unique_ptr<QCoreApplication> app;
  TIdleListener* listener = nullptr;
  TIdleBus* bus = nullptr;
  std::optional<QDBusConnection> sessionBus;
  QDBusServiceWatcher* callers = nullptr;
  QProcess* saver = nullptr;
  std::uint32_t idleWatch = 0;    // Mutter's numbers for our two watches
  std::uint32_t activeWatch = 0;  // 0 while none is set
  int lockFd = -1;
};

TIdleState& State() {
  static TIdleState state;
  return state;
}

void EndSession() {
  QCoreApplication::exit(0);
}

// A terminating signal ends the saver first, so that the screen is never left blanked by
// a child nobody watches.
void EndWithSaver() {
  QProcess* saver = State().saver;
  if (saver && saver->state() != QProcess::NotRunning) {
    saver->terminate();
    if (!saver->waitForFinished(kSaverEndMs)) saver->kill();
  }
  EndSession();
}

// Without a session bus, the runtime folder's lock names the session by its display.
bool ClaimByLock() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/') return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display) display = std::getenv("DISPLAY");
  std::string name = std::string(runtime) + "/kestrava-idle-" + (display ? display : "");
  for (std::size_t i = std::strlen(runtime) + 1; i < name.size(); ++i) {
    if (name[i] == '/') name[i] = '_';
  }
  const int fd = ::open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // A lock that cannot be made lets this watcher run: better two than none.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  State().lockFd = fd;
  return true;
}

QDBusConnectionInterface* BusInterface() {
  TIdleState& s = State();
  return s.sessionBus ? s.sessionBus->interface() : nullptr;
}

bool NameOwned(const QString& name) {
  QDBusConnectionInterface* bus = BusInterface();
  return bus && bus->isServiceRegistered(name).value();
}

QDBusMessage MutterCall(const char* method) {
  return QDBusMessage::createMethodCall(kMutterService, kMutterPath, kMutterService,
                                        QString::fromLatin1(method));
}

std::uint32_t AddMutterWatch(QDBusMessage call) {
  const QDBusMessage reply = State().sessionBus->call(call);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return 0;
  return reply.arguments().constFirst().toUInt();
}

// Mutter's user-active watch fires once; it is set anew for each idle period.
void AddMutterActiveWatch() {
  if (State().activeWatch == 0) {
    State().activeWatch = AddMutterWatch(MutterCall("AddUserActiveWatch"));
  }
}

bool AddMutterIdleWatch(std::uint32_t milliseconds) {
  QDBusMessage call = MutterCall("AddIdleWatch");
  call << QVariant::fromValue(qulonglong(milliseconds));
  State().idleWatch = AddMutterWatch(call);
  State().activeWatch = 0;
  return State().idleWatch != 0;
}

bool WatchMutterIdle(std::uint32_t milliseconds) {
  TIdleState& s = State();
  if (!NameOwned(kMutterService)) return false;
  if (!s.sessionBus->connect(kMutterService, kMutterPath, kMutterService,
                             QStringLiteral("WatchFired"), s.bus, SLOT(WatchFired(uint))) ||
      !AddMutterIdleWatch(milliseconds)) {
    return false;
  }
  // A shell restarted in place (GNOME on X11) knows none of the old watches: they are
  // set again, from a fresh idle period.
  auto* restarts = new QDBusServiceWatcher(kMutterService, *s.sessionBus,
                                           QDBusServiceWatcher::WatchForRegistration, s.bus);
  QObject::connect(restarts, &QDBusServiceWatcher::serviceRegistered, s.bus, [milliseconds] {
    AddMutterIdleWatch(milliseconds);
    State().listener->Active();
  });
  return true;
}

}  // namespace

void TIdleBus::WatchFired(uint id) {
  TIdleState& s = State();
  if (id == 0) return;
  if (id == s.idleWatch) {
    AddMutterActiveWatch();
    s.listener->Idle();
  } else if (id == s.activeWatch) {
    s.activeWatch = 0;
    s.listener->Active();
  }
}

uint TIdleBus::Inhibit(const QString&, const QString&) {
  const QString caller = message().service();
  State().callers->addWatchedService(caller);
  const uint cookie = State().listener->Inhibit(caller.toStdString());
  // A caller gone before its name was watched is told of by no signal.
  if (!NameOwned(caller)) State().listener->CallerGone(caller.toStdString());
  return cookie;
}

void TIdleBus::UnInhibit(uint cookie) {
  State().listener->UnInhibit(message().service().toStdString(), cookie);
}

bool OpenIdleSession(int& argc, char** argv, TIdleListener& listener) {
  TIdleState& s = State();
  s.app = std::make_unique<QCoreApplication>(argc, argv);
  s.listener = &listener;
  s.bus = new TIdleBus(s.app.get());
  OnTerminationSignals(EndWithSaver);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return ClaimByLock();
  s.sessionBus = bus;
  if (!bus.registerService(kWatcherName)) return false;
  s.callers =
      new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, s.bus);
  QObject::connect(s.callers, &QDBusServiceWatcher::serviceUnregistered, s.bus,
                   [](const QString& caller) {
                     State().callers->removeWatchedService(caller);
                     State().listener->CallerGone(caller.toStdString());
                   });
  return true;
}

std::optional<TIdleSource> WatchSessionIdle(std::uint32_t milliseconds) {
  if (WatchMutterIdle(milliseconds)) return isMutterIdleMonitor;
  TIdleSource source{};
  if (WatchWaylandIdle(milliseconds, *State().listener, source, [] { EndSession(); })) {
    return source;
  }
  if (WatchX11Idle(milliseconds, *State().listener, [] { EndSession(); })) return isX11Sync;
  return std::nullopt;
}

void AskSessionInhibited() {
  TIdleState& s = State();
  if (!NameOwned(kSessionManager)) {
    // Answered from the loop, as a reply would be.
    QTimer::singleShot(0, s.bus, [] { State().listener->SessionInhibited(false); });
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kSessionManager, QStringLiteral("/org/gnome/SessionManager"),
                                     kSessionManager, QStringLiteral("IsInhibited"));
  call << kInhibitIdle;
  auto* pending = new QDBusPendingCallWatcher(s.sessionBus->asyncCall(call), s.bus);
  QObject::connect(pending, &QDBusPendingCallWatcher::finished, s.bus,
                   [](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     const QDBusPendingReply<bool> reply = *call;
                     // A session manager that cannot answer inhibits nothing.
                     State().listener->SessionInhibited(reply.isValid() && reply.value());
                   });
}

std::optional<std::uint32_t> DesktopIdleDelay() {
  QProcess gsettings;
  gsettings.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.session"),
                   QStringLiteral("idle-delay")});
  if (!gsettings.waitForFinished(5000) || gsettings.exitStatus() != QProcess::NormalExit ||
      gsettings.exitCode() != 0) {
    return std::nullopt;
  }
  // "uint32 300"
  const QString text = QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
  bool ok = false;
  const uint seconds = text.section(QLatin1Char(' '), -1).toUInt(&ok);
  if (!ok) return std::nullopt;
  return seconds;
}

bool ServeScreenSaverInhibits() {
  TIdleState& s = State();
  if (!s.sessionBus || NameOwned(kScreenSaverService)) return false;
  // Players call it at either path.
  for (const char* path : {"/ScreenSaver", "/org/freedesktop/ScreenSaver"}) {
    s.sessionBus->registerObject(QString::fromLatin1(path), s.bus,
                                 QDBusConnection::ExportScriptableSlots);
  }
  return s.sessionBus->registerService(kScreenSaverService);
}

void StartSaver() {
  TIdleState& s = State();
  if (!s.saver) {
    s.saver = new QProcess(s.app.get());
    s.saver->setProcessChannelMode(QProcess::ForwardedChannels);
    s.saver->setInputChannelMode(QProcess::ForwardedInputChannel);
    s.saver->setProgram(QCoreApplication::applicationFilePath());
    s.saver->setArguments({QStringLiteral("/s")});
    // A watcher killed outright takes its saver with it.
    s.saver->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QObject::connect(s.saver, &QProcess::finished, s.bus, [] { State().listener->SaverEnded(); });
    QObject::connect(s.saver, &QProcess::errorOccurred, s.bus, [](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      std::fprintf(stderr, "%s: the saver did not start: %s\n", ProgramIdentity().Name.c_str(),
                   qPrintable(State().saver->errorString()));
      State().listener->SaverEnded();
    });
  }
  s.saver->start();
}

void CloseIdleSession() {
  // Qt's application object must go before the program's exit tears down Qt itself.
  TIdleState& s = State();
  s.sessionBus.reset();
  s.app.reset();
}

int RunIdleSession() {
  return QCoreApplication::exec();
}

#include "idle_session.moc"
