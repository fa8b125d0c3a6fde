// Keeps one copy of the program per user: the first start holds a lock and listens on a
// local socket; a later start asks the first to raise and activate its window, then exits.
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
  // name identifies the program; the lock and the socket are per user.
  explicit SingleInstance(const QString& name);
  ~SingleInstance() override;

  // True when another instance is running (this one then holds nothing).
  bool AnotherIsRunning();
  // Asks the running instance to raise and activate its window; false if it did not answer.
  bool ActivatePreviousInstance();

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
