// The screen saver as the idle watcher's child: this same program with --saver, its output
// passed on as it comes.
#pragma once
#include <memory>
#include <string>

#include "idle/IdleSource.h"

class QProcess;

namespace vortisma {

class SaverChild final : public SaverStarter {
 public:
  explicit SaverChild(std::string program);
  ~SaverChild() override;

  bool Start(std::string& why) override;
  bool Running() const override;
  // SIGTERM, then SIGKILL when it has not ended within two seconds.
  void Stop() override;

 private:
  std::string program_;
  std::unique_ptr<QProcess> process_;
};

}  // namespace vortisma
