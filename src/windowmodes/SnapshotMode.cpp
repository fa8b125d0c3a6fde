/*
 * Renders a universe into a memory frame buffer and saves it as a PNG, returning 1 without writing
 * when a termination signal came during the rendering.
 */
#include "windowmodes/SnapshotMode.h"

#include <cstdio>

#include <QImage>
#include <QImageWriter>
#include <QString>

#include "platform/TerminationSignals.h"
#include "platform/qt/QtEventPump.h"
#include "screen/Snapshot.h"
#include "startup/ProcessSetup.h"
#include "startup/SaverProcess.h"

namespace vortisma {

int RunSnapshotMode(const ProgramOptions& options, const InstallPaths& paths) {
  QtEventPump pump;
  SaverProcess process(pump);
  SaverContext& ctx = process.ctx;
  PrepareProcess(ctx, paths);
  FrameBuffer frame(options.width, options.height);
  // Installed before the long rendering, so that a signal is noted and checked afterwards.
  TerminationSignals::Install();
  RenderSnapshot(ctx, frame, options.frames, options.seed, options.overrides);
  if (TerminationSignals::Received()) {
    std::fprintf(stderr, "vortisma: interrupted; %s not written\n", options.snapshotFile.c_str());
    return 1;
  }
  // QImage uses the frame's pixels without copying them, so frame must outlive image.
  const QImage image(reinterpret_cast<const uchar*>(frame.Data()), frame.Width(), frame.Height(),
                     frame.BytesPerLine(), QImage::Format_RGB32);
  // The explicit format makes the file a PNG whatever its name ends in.
  QImageWriter writer(QString::fromLocal8Bit(options.snapshotFile.c_str()), "png");
  if (!writer.write(image)) {
    std::fprintf(stderr, "vortisma: cannot write %s: %s\n", options.snapshotFile.c_str(),
                 writer.errorString().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace vortisma
