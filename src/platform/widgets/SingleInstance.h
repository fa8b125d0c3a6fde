// Keeps one copy of the program of a kind per user and display: the first start holds a lock
// and (for the interactive copy) listens on a local socket, both in the user's runtime
// directory; a later start on the same display asks the first to raise and activate its
// window, then exits. The lock and the socket go when the copy ends, however it ends.
#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

namespace vortisma {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // name identifies the program (and the kind of copy), display the X display ($DISPLAY) or
  // the Wayland compositor. A copy that is not to be activated keeps a lock and no socket.
  SingleInstance(const QString& name, const QString& display, bool answersActivation = true);
  ~SingleInstance() override;

  // True when another instance is running (this one then holds nothing).
  bool AnotherIsRunning();
  // Asks the running instance to raise and activate its window; false if it did not answer.
  bool ActivatePreviousInstance();

  // The display as part of a file name: "host:0.1" gives "host_0".
  static QString DisplayKey(const QString& display);
  // $XDG_RUNTIME_DIR when it is ours, else a private folder of ours in the temporary
  // directory; empty when neither can be had safely.
  static QString PrivateDirectory();

 signals:
  void activationRequested();

 private:
  void StartListening();

  bool answersActivation_ = true;
  QString serverName_;
  QString lockFileName_;
  std::string ownedSocket_;  // the socket file this copy listens on, while it does
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// Raises and activates the program's visible top-level windows, the last shown on top.
void RaiseTopWindow();

}  // namespace vortisma
