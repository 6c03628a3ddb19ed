/*
 * Links a drawing surface to disk. A save renders the whole buffer before writing anything, and a
 * load reads the whole file before it changes any setting.
 */
#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "cad/CadFile.h"

namespace plandor {

TFileResult SaveToFile(TCadDraw& draw, const std::string& fileName) {
    TSettings& settings = draw.CadSettings();
    const std::string bytes = WriteCadBuffer(draw.Elements(), settings, fileName);
    // cdl_filename changes only once the write has succeeded.
    if (const TFileResult written = WriteFileAtomic(fileName, bytes); !written) return written;
    settings.cdl_filename = fileName;
    return {};
}

TFileResult LoadFromFile(TCadDraw& draw, const std::string& fileName) {
    // Read first: a file that cannot be read leaves the drawing exactly as it was.
    std::string bytes;
    if (const TFileResult read = ReadFileWhole(fileName, bytes, kMaxCadFileBytes); !read) return read;
    TSettings& settings = draw.CadSettings();
    settings.merge_cad = false;
    // The reader may switch plot windows, so the current one is saved here and restored after
    // reading.
    const int plotWindow = settings.current_plot_window;
    // The view table restarts with view 1 only. The format read is whatever cad_type already
    // holds.
    settings.arc_view[1] = tdarcview{.ax = 1, .by = 1, .cz = 1, .used = true};
    for (int view = 2; view <= 4; ++view) settings.arc_view[static_cast<std::size_t>(view)].used = false;
    settings.abort2 = false;
    settings.cdl_filename = fileName;
    ReadCadBuffer(draw.Elements(), settings, draw.BackgroundColor(), bytes);
    settings.current_plot_window = plotWindow;
    return {};
}

}  // namespace plandor
