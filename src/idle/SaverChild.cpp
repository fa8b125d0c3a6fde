/*
 * Runs the program as a child process and reports through onEnded when it ends by itself. process_
 * owns the child from Start until it ends, fails to start or is stopped.
 */
#include "idle/SaverChild.h"

#include <QProcess>
#include <QStringList>

namespace vortisma {

SaverChild::SaverChild(std::string program) : program_(std::move(program)) {}

SaverChild::~SaverChild() { Stop(); }

bool SaverChild::Start(std::string& why) {
  if (Running()) return true;
  process_ = std::make_unique<QProcess>();
  process_->setProgram(QString::fromStdString(program_));
  process_->setArguments({QStringLiteral("--saver")});
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  QObject::connect(process_.get(), &QProcess::finished, process_.get(),
                   [this](int code, QProcess::ExitStatus status) {
                     Ending ending;
                     ending.crashed = status == QProcess::CrashExit;
                     // For a process ended by a signal, Qt's exit code is that signal.
                     ending.status = code;
                     // This runs inside a signal of the same QProcess, so deletion waits for the
                     // event loop. process_ is empty before onEnded, so the callback may call
                     // Start again.
                     process_.release()->deleteLater();
                     if (onEnded) onEnded(ending);
                   });
  process_->start();
  if (!process_->waitForStarted(5000)) {
    why = program_ + ": " + process_->errorString().toStdString();
    process_.reset();
    return false;
  }
  return true;
}

bool SaverChild::Running() const {
  return process_ != nullptr && process_->state() != QProcess::NotRunning;
}

void SaverChild::Stop() {
  if (!Running()) return;
  QProcess* process = process_.get();
  // Disconnect first: waitForFinished emits finished, and the handler would release process_ and
  // report an ending that was asked for.
  QObject::disconnect(process, nullptr, nullptr, nullptr);
  process->terminate();
  if (!process->waitForFinished(2000)) {
    process->kill();
    process->waitForFinished(2000);
  }
  process_.reset();
}

}  // namespace vortisma
