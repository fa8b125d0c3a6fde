// Keeps one interactive copy of the program per user and X display: the first start holds a
// lock and listens on a local socket, both in the user's runtime directory; a later start on
// the same display asks the first to raise and activate its window, then exits.
#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace vortisma {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // name identifies the program, display the X display ($DISPLAY).
  SingleInstance(const QString& name, const QString& display);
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

  QString serverName_;
  QString lockFileName_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// Raises and activates the program's visible top-level windows, the last shown on top.
void RaiseTopWindow();

}  // namespace vortisma
