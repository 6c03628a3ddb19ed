#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cad/AtomicFile.h"
#include "cad/CadTypes.h"

namespace plandor {

class TCadDraw;
class TElements;
class TSettings;

// Values of `cad_type`. SVG is an export format only; loading with it falls back to CDL.
inline constexpr int kCadTypeCdl = 1;
inline constexpr int kCadTypeDxf = 2;
inline constexpr int kCadTypeIges = 3;
inline constexpr int kCadTypeSvg = 4;

// The largest CAD file a reader is handed.
inline constexpr std::size_t kMaxCadFileBytes = std::size_t{1} << 30;

// Format chosen by a file name's extension, case-insensitive: .dxf DXF, .cdl CDL, .igs/.iges IGES,
// .svg SVG, anything else DXF.
int CadTypeForFileName(std::string_view fileName);

// Number text of the CAD writers: 4 decimals, trailing zeros and a leading zero dropped, "." as
// decimal point whatever the locale (12.5, 3.0, .25, -.25, .0).
std::string FormatCoord(double value);
void AppendCoord(std::string& out, double value);

// Reads a number with "." as decimal point; surrounding blanks are allowed. Anything else, and
// values that are not finite, read as `fallback`.
double ParseCadNumber(std::string_view text, double fallback = 0);

// Rounds to an int, clamping in double first so that huge values cannot overflow.
int RoundToInt(double value);

// The unit a surface's coordinates are exported in: 0 inches, 1 centimetres, 2 millimetres.
int ExportUnit(const TSettings& settings);

// Writes the surface's drawing in the format `cad_type` selects (1 CDL, 2 DXF, 3 IGES, 4 SVG, any
// other CDL) into a buffer. `fileName` is recorded where a format carries it (the IGES start card).
std::string WriteCadBuffer(const TElements& elements, const TSettings& settings, const std::string& fileName);

// Reads a buffer with the reader `cad_type` selects (3 IGES, 2 DXF, anything else CDL). The
// background colour decides how the colour numbers that stand for black or white are taken.
void ReadCadBuffer(TElements& elements, TSettings& settings, TAlphaColor background, std::string_view bytes);

// Writes the surface's drawing to a file: the whole buffer goes to a temporary file beside the
// target, which is renamed over the target only when every write succeeded. Records the name in
// `cdl_filename`. A failure (with the system error number) leaves any old file as it was.
TFileResult SaveToFile(TCadDraw& draw, const std::string& fileName);

// Replaces the surface's drawing by the file's content. The file is read whole first: a file that
// does not exist (NotFound) or cannot be read (Failed) leaves the surface unchanged.
TFileResult LoadFromFile(TCadDraw& draw, const std::string& fileName);

// Walks a buffer line by line. A line ends at LF; one CR before the LF is not part of the line.
// Every read reports whether a line was there, so no reader can run past the end.
class TCadLineReader {
  public:
    explicit TCadLineReader(std::string_view bytes) : FBytes(bytes) {}

    bool Next(std::string_view& line);
    bool AtEnd() const { return FPos >= FBytes.size(); }

  private:
    std::string_view FBytes;
    std::size_t FPos = 0;
};

}  // namespace plandor
