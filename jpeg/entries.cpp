// The exported entries: encoding, decoding, file information and the file check, with their parameter checks,
// sources and targets, and the output through a temporary file that replaces the target only when complete.
#include "band_rules.h"
#include "dialogs.h"
#include "dib_exchange.h"
#include "frame_setup.h"
#include "library.h"
#include "marker_codes.h"
#include "messages.h"
#include "platform_services.h"
#include "strip_store.h"

#include <qformat.h>
#include <qivjpeg.h>
#include <qivmisc.h>
#include <qivmms_guards.h>
#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace jpeg {

namespace {

// The longest path written, as long as a name that the library gives back.
constexpr size_t kMaxPath = JPEGNAME_BYTES - 1;

// Copies a chosen name into the caller's buffer of JPEGNAME_BYTES, cut to fit.
void GiveName(const std::string& name, LPSTR buffer)
{
    // strncpy fills the rest of the buffer with zeros, so the caller's buffer must really have
    // JPEGNAME_BYTES bytes even for a short name. It adds no terminator to a name that fills the
    // count, hence the next line.
    std::strncpy(buffer, name.c_str(), kMaxPath);
    buffer[kMaxPath] = '\0';
}

// The wait cursor while it lives.
struct WaitCursor {
    // Begin and end are paired by scope, so a return in the middle of the work still restores the
    // cursor.
    WaitCursor() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursor() { QIV_MISC_CURSORENDWAIT(); }
};

// The high half is the horizontal factor less one, the low half the vertical: 0x10 means 2 by 1.
// Each half may be 0..3, for factors 1..4.
bool ValidSampling(BYTE code)
{
    return (code >> 4) <= 3 && (code & 15) <= 3;
}

// The first failing check decides the code, so the order matters when several fields are wrong.
// Table and sampling fields are not looked at for the lossless method, nor band fields for a
// method other than progressive.
BYTE CheckEncParam(const JPEGENCPARAM& p)
{
    if (p.bMode > 1)
        return JPEGERR_MODE;
    if (p.bMethod < 1 || p.bMethod > 3)
        return JPEGERR_METHOD;
    if (p.bSource > 3)
        return JPEGERR_SOURCE;
    if (p.dwSource == 0)
        return JPEGERR_NOSOURCE;
    if (!p.hwndOwner)
        return JPEGERR_NOOWNER;
    if (p.bMethod != JPEGMETHOD_LOSSLESS) {
        if (p.bQTable > 2 || p.bLevel == 0 || p.bLevel > 100)
            return JPEGERR_QTABLE;
        if (p.bQTable == JPEGQT_USER && !p.hQTable)
            return JPEGERR_NOUSERTABLE;
        if (!ValidSampling(p.bSampling))
            return JPEGERR_SAMPLING;
    }
    if (p.bMethod == JPEGMETHOD_PROGRESSIVE) {
        if (p.bOption > 1)
            return JPEGERR_OPTION;
        if (!p.hBandTable)
            return JPEGERR_NOBANDTABLE;
    }
    if (p.bReserved != 0)
        return JPEGERR_RESERVED;
    return JPEG_OK;
}

} // namespace

// Gives code outside this file the same checks; CheckEncParam itself is local to it.
BYTE CheckEncParamForGroup(const JPEGENCPARAM& p)
{
    return CheckEncParam(p);
}

namespace {

// Copies a caller's global block of `n` bytes; false when it cannot be locked or is smaller.
bool CopyBlock(HGLOBAL h, BYTE* out, size_t n)
{
    // Tested before locking, so a short block is refused whole rather than read past its end. A
    // larger block is accepted, and its first `n` bytes are taken.
    if (GlobalSize(h) < n)
        return false;
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    if (!p)
        return false;
    std::memcpy(out, p, n);
    GlobalUnlock(h);
    return true;
}

// The reverse of CopyBlock: a block that is too small or cannot be locked is left untouched.
bool WriteBlock(HGLOBAL h, const BYTE* from, size_t n)
{
    if (GlobalSize(h) < n)
        return false;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    if (!p)
        return false;
    std::memcpy(p, from, n);
    GlobalUnlock(h);
    return true;
}

// The caller's user table, checked: every value 1..255.
BYTE UserTable(HGLOBAL h, std::array<BYTE, 128>& natural)
{
    // The block has 64 luminance values followed by 64 chrominance values. A block that is too
    // small gets the same code as one that cannot be locked.
    if (!CopyBlock(h, natural.data(), natural.size()))
        return JPEGERR_LOCKQTABLE;
    // Coefficients are divided by these values, so a zero cannot be used.
    if (std::find(natural.begin(), natural.end(), 0) != natural.end())
        return JPEGERR_QTABLE;
    return JPEG_OK;
}

// Without a handle the default bands are used. A nonzero result of CheckBandRules means that a
// rule is broken; which one is not passed on.
BYTE CallerBands(HGLOBAL h, BandTable& bands)
{
    if (!h) {
        bands = kDefaultBands;
        return JPEG_OK;
    }
    if (!CopyBlock(h, bands.data(), bands.size()))
        return JPEGERR_LOCKBANDS;
    int failing = 0;
    return CheckBandRules(bands, failing) ? JPEGERR_NOBANDTABLE : JPEG_OK;
}

// Gives the 128 table values of a level, which must be 1..100 as it is used as a row index
// unchecked.
std::array<BYTE, 128> LevelTables(int level)
{
    std::array<BYTE, 128> t{};
    // The level rows are the library's QTABLE resource; it is built from the same table as LevelTableRow.
    const HRSRC res = FindResource(Lib().instance, "qTab", "QTABLE");
    const HGLOBAL data = res ? LoadResource(Lib().instance, res) : HGLOBAL{};
    const auto* rows = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    constexpr DWORD kLevels = 100;
    // The resource is used when it has all 100 rows of 128 bytes, 12800 in total; otherwise the
    // row is computed. Level 50 starts at byte 49 * 128 = 6272.
    if (rows && SizeofResource(Lib().instance, res) >= kLevels * t.size()) {
        std::memcpy(t.data(), rows + static_cast<std::size_t>(level - 1) * t.size(), t.size());
    } else {
        t = LevelTableRow(level);
    }
    // The row has been copied into `t` by now, so the resource can go.
    if (data)
        FreeResource(data);
    return t;
}

ImageFacts FactsOf(const IMGHEADEREXT& h, bool gray)
{
    return {h.wWidth, h.wHeight, gray ? 8 : 24, h.wXResolution, h.wYResolution};
}

// Gathers the choices in a local and sets up the shared frame once the caller's tables have
// passed, so a refused table leaves the frame's setup alone. Encode has put the output name in the
// frame before.
BYTE SetupSilentEncoder(const JPEGENCPARAM& p, const IMGHEADEREXT& h, bool gray)
{
    EncodeChoices c;
    c.method = p.bMethod;
    // The block has factors less one: 0x21 gives h = 3 and v = 2.
    c.h = (p.bSampling >> 4) + 1;
    c.v = (p.bSampling & 15) + 1;
    if (p.bMethod == JPEGMETHOD_PROGRESSIVE) {
        const BYTE r = CallerBands(p.hBandTable, c.bands);
        if (r != JPEG_OK)
            return r;
    }
    if (p.bMethod != JPEGMETHOD_LOSSLESS) {
        switch (p.bQTable) {
        case JPEGQT_STANDARD: c.quant = StandardTables(); break;
        case JPEGQT_LEVEL: c.quant = LevelTables(p.bLevel); break;
        // CheckEncParam has limited bQTable, so what remains here is the user table.
        default: {
            std::array<BYTE, 128> natural{};
            const BYTE r = UserTable(p.hQTable, natural);
            if (r != JPEG_OK)
                return r;
            c.quant = UserTables(natural.data());
        }
        }
    }
    Frame& f = Lib().frame;
    SetupEncodeFrame(f, c, FactsOf(h, gray));
    // FillJpegFileInfo reports the bands from here, not from the frame.
    Lib().lastBands = c.bands;
    return JPEG_OK;
}

// Dialog mode: the dialog state from the block, the option dialog, the frame from the choices, and the choices
// back into the block.
BYTE RunDialogEncoder(JPEGENCPARAM& p, const IMGHEADEREXT& h, bool gray)
{
    // This state is shared with the dialogs: it is filled before RunOptionDialog and read again
    // afterwards, which is how the user's choices come back.
    tagJpegDlgState& d = Lib().dialog;
    if (p.bMethod != JPEGMETHOD_LOSSLESS) {
        // Without user tables the standard ones are put in the state, but coding then uses the
        // level's tables.
        d.bUserTables = p.bQTable == JPEGQT_USER;
        if (p.bQTable == JPEGQT_USER) {
            std::array<BYTE, 128> natural{};
            const BYTE r = UserTable(p.hQTable, natural);
            if (r != JPEG_OK)
                return r;
            std::copy_n(natural.begin(), 64, d.abLumaTable.begin());
            std::copy_n(natural.begin() + 64, 64, d.abChromaTable.begin());
        } else {
            d.abLumaTable = kLumaQuant;
            d.abChromaTable = kChromaQuant;
        }
        if (p.bMethod == JPEGMETHOD_PROGRESSIVE) {
            const BYTE r = CallerBands(p.hBandTable, d.abBandTable);
            if (r != JPEG_OK)
                return r;
        }
        d.nHSampling = p.bSampling >> 4;
        d.nVSampling = p.bSampling & 15;
    }
    // The level is unchecked for the lossless method; one outside 1..100 leaves the dialog's
    // previous level in place.
    d.nLevel = p.bLevel >= 1 && p.bLevel <= 100 ? p.bLevel : d.nLevel;
    Lib().imageDepth = gray ? 8 : 24;
    if (!RunOptionDialog(p.bMethod, p.lpszOutput))
        return JPEG_CANCELLED;
    // The frame from the choices.
    EncodeChoices c;
    // Read from the library's state and not from the block, since the method to code with is the
    // one in force after the dialog. It goes back into the block at the end.
    c.method = static_cast<BYTE>(Lib().method);
    c.h = d.nHSampling + 1;
    c.v = d.nVSampling + 1;
    c.bands = d.abBandTable;
    std::array<BYTE, 128> natural{};
    std::copy(d.abLumaTable.begin(), d.abLumaTable.end(), natural.begin());
    std::copy(d.abChromaTable.begin(), d.abChromaTable.end(), natural.begin() + 64);
    c.quant = d.bUserTables ? UserTables(natural.data()) : LevelTables(d.nLevel);
    Lib().frame.file = d.szName;
    SetupEncodeFrame(Lib().frame, c, FactsOf(h, gray));
    Lib().lastBands = c.bands;
    // The choices back into the block.
    if (c.method != JPEGMETHOD_LOSSLESS) {
        p.bQTable = d.bUserTables ? JPEGQT_USER : JPEGQT_LEVEL;
        // Both handles are optional at this point: a user may choose tables or bands in the dialog
        // when the caller gave no block to receive them.
        if (d.bUserTables && p.hQTable && !WriteBlock(p.hQTable, natural.data(), natural.size()))
            return JPEGERR_LOCKQTABLE;
        if (c.method == JPEGMETHOD_PROGRESSIVE && p.hBandTable &&
            !WriteBlock(p.hBandTable, d.abBandTable.data(), d.abBandTable.size()))
            return JPEGERR_LOCKBANDS;
        // Packs the factors again: horizontal 1 and vertical 0 make 0x10. Gray images have nothing
        // to subsample and report 0.
        p.bSampling = gray ? 0 : static_cast<BYTE>(d.nHSampling << 4 | d.nVSampling);
        p.bLevel = static_cast<BYTE>(d.nLevel);
    }
    p.bMethod = c.method;
    p.bReserved = 0;
    if (p.lpszOutput)
        GiveName(d.szName, p.lpszOutput);
    return JPEG_OK;
}

// Makes the temporary output beside the target, under the first name of "jpegv2x.tmp", "jpegv2x1.tmp", ... that
// nothing holds: a file already there (a user's own, or one left by a save that was stopped) is never emptied or
// removed. The file is made empty and closed; the encoder writes it. Empty when no name could be made.
std::string MakeTempOutput(const std::string& target)
{
    constexpr unsigned kAttempts = 1000;
    const size_t cut = target.find_last_of("\\:");
    const std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = folder + "jpegv2x" + (attempt ? std::to_string(attempt) : "") + ".tmp";
        HFILE file = HFILE_ERROR;
        // Creation fails if the name exists, so there is no gap between testing the name and
        // taking it.
        const WORD error = DosCreateNew(name.c_str(), 0, &file);
        if (error == 0) {
            _lclose(file);
            return name;
        }
        // Another name helps only when this one is taken. Other errors, such as a folder that does
        // not exist, would come back at each attempt.
        if (error != DOSERR_FILE_EXISTS)
            break;
    }
    return {};
}

// The band dialog of a progressive encode, with its View that shows the bands written so far.
class ProgressiveSteps : public BandDialog {
public:
    explicit ProgressiveSteps(HWND owner) : owner_(owner) {}
    // AskNextBand takes no size, so the byte count reaches the dialog through the library's state
    // and must be stored first.
    BandChoice Ask(int band, DWORD written) override
    {
        Lib().bytesWritten = written;
        return AskNextBand(owner_, band);
    }
    // The cast holds only while the images handed to this dialog are of type MmsImage.
    void View(ImageAccess& image) override
    {
        ShowStatusText(msg::ProgressiveCompressing);
        ViewImage(owner_, static_cast<MmsImage&>(image).Handle(), LoadText(msg::ProgressiveViewTitle).c_str());
    }

private:
    HWND owner_;
};

// Decodes into a frame of its own, so the encode's figures in Lib().frame remain for the result
// dialog that comes up again afterwards. A failed decode simply returns to that dialog.
void ViewWrittenFile(HWND owner)
{
    PlatformServices services;
    Frame frame;
    frame.file = Lib().frame.file;
    std::unique_ptr<ImageAccess> image;
    if (DecodeJpegFile(services, frame, image) != kDone)
        return;
    std::string title = frame.file;
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // accented letters can be in a plain char.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::tolower(c); });
    ViewImage(owner, static_cast<MmsImage&>(*image).Handle(), title.c_str());
}

// The status window belongs to the caller's request, so it is forgotten on each return from the
// entry.
struct StatusScope {
    explicit StatusScope(HWND status) { Lib().status = status; }
    ~StatusScope() { Lib().status = HWND{}; }
};

} // namespace

// Checks the block, turns the source into one image handle, sets up the shared frame silently or
// through the dialog, and codes into a temporary file that replaces the target at the end.
// Lib().frame and Lib().dialog are used throughout, so a second encode must not start inside this
// one.
WORD Encode(JPEGENCPARAM* p)
{
    if (!p)
        return JPEGERR_NOSOURCE;
    const BYTE check = CheckEncParam(*p);
    if (check != JPEG_OK)
        return check;
    StatusScope status(p->hwndStatus);

    // The image to code; images made here are freed on every path.
    mms::OwnedImage made;
    // A plain handle without ownership: it refers either to the image in `made` or to the caller's
    // own, which is not freed here.
    MHANDLE image = 0;
    switch (p->bSource) {
    case JPEGSRC_FILE: {
        WaitCursor wait;
        made.reset(QIV_FMT_LOADFILE(reinterpret_cast<LPSTR>(p->dwSource), p->hwndStatus));
        if (!made)
            return JPEGERR_LOADSOURCE;
        break;
    }
    case JPEGSRC_DIB: {
        // The DIB's handle is the low word of dwSource.
        const HGLOBAL dib(static_cast<WORD>(p->dwSource));
        BYTE code = JPEG_OK;
        made.reset(DibToImage(dib, code));
        if (code != JPEG_OK)
            return code;
        // After a successful conversion the DIB is used up, even if the encode fails later. When
        // the conversion fails it is still the caller's.
        GlobalFree(dib);
        IMGHEADEREXT h{};
        QIV_MMS_GETIMGHEADEREXT(made.get(), &h);
        // An 8-bit DIB is marked gray whatever its colour table holds.
        if (h.wBitsPixel == 8) {
            h.wFlags = IMGF_GRAY;
            QIV_MMS_SETIMGHEADEREXT(made.get(), &h);
        }
        break;
    }
    case JPEGSRC_STRIPS:
        made.reset(StripsToImage(p->hwndOwner, reinterpret_cast<JPEGSTRIPINFO*>(p->dwSource)));
        if (!made)
            return JPEGERR_STRIPSOURCE;
        break;
    // The remaining source is an image handle of the caller's.
    default: image = static_cast<MHANDLE>(p->dwSource); break;
    }
    if (made)
        image = made.get();
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return JPEGERR_ENCODE;
    if (!CheckFreeMemory(kRoomToCode, true))
        return JPEGERR_NOMEMORY;
    // With one component there is no chrominance to subsample. Cleared in the block itself, before
    // either mode reads it.
    if (h.wBitsPixel == 8)
        p->bSampling = 0;
    MmsImage source(image);
    const std::string shownName = p->lpszOutput ? p->lpszOutput : "";
    if (!source.Codable()) {
        JpegMessage(msg::NotGrayOrTrueColor, shownName.c_str());
        return JPEGERR_ENCODE;
    }
    const bool gray = source.BitsPerPixel() == 8;
    // A row of 16-bit coefficients times 8 rows must fit one lock unit of the strip store.
    constexpr long kMaxProgressiveWidth = StripStore::kMaxUnitBytes / (8L * 2);
    if (p->bMethod == JPEGMETHOD_PROGRESSIVE && h.wWidth > kMaxProgressiveWidth) {
        JpegMessage(msg::TooWide);
        return JPEGERR_TOOWIDE;
    }

    if (p->bMode == JPEGMODE_DIALOG) {
        const BYTE r = RunDialogEncoder(*p, h, gray);
        if (r != JPEG_OK)
            return r;
    } else {
        // Only silent mode needs a name from the caller; the dialog can supply one.
        if (!p->lpszOutput)
            return JPEGERR_NOFILENAME;
        Lib().frame.file = p->lpszOutput;
        const BYTE r = SetupSilentEncoder(*p, h, gray);
        if (r != JPEG_OK)
            return r;
    }
    // A copy, because frame.file names the temporary output from here until the encode is over.
    const std::string target = Lib().frame.file;
    if (target.empty() || target.size() > kMaxPath) {
        JpegMessage(msg::CantOpen, target.c_str());
        return JPEGERR_ENCODE;
    }
    Lib().frame.file = MakeTempOutput(target);
    if (Lib().frame.file.empty()) {
        // The frame must not be left with an empty name when no temporary file could be made.
        Lib().frame.file = target;
        JpegMessage(msg::CantOpen, target.c_str());
        return JPEGERR_ENCODE;
    }

    PlatformServices services;
    ProgressiveSteps steps(p->hwndOwner);
    EncodeResult result;
    {
        // The scope ends the wait cursor before the messages and dialogs below.
        WaitCursor wait;
        result = EncodeFrame(services, Lib().frame, source, LoadText(msg::ComText), &steps);
    }
    // The complete file takes the target's place in one step; the target stays as it was otherwise.
    if (result.code == kDone && DosReplaceFile(Lib().frame.file.c_str(), target.c_str()) != 0) {
        EndCodingDisplay();
        JpegMessage(msg::WriteError, target.c_str());
        // Treated as a failed encode, so that the temporary file is deleted below and the caller
        // gets an error.
        result.code = kFailed;
    }
    // The temporary output is ours: an encode that ended before it opened the file leaves it empty here.
    if (result.code != kDone)
        DosDelete(Lib().frame.file.c_str());
    // The name goes back to the target on success and failure alike; ViewWrittenFile reads it from
    // here.
    Lib().frame.file = target;
    Lib().bytesWritten = result.bytes;
    if (result.code == kCancelled) {
        ClearStatusText();
        return JPEG_CANCELLED;
    }
    if (result.code != kDone) {
        ClearStatusText();
        return JPEGERR_ENCODE;
    }
    Lib().frame.fileBytes = result.bytes;
    // Too little memory for the dialog skips it, and the encode still counts as done, since the
    // file is already in place.
    if ((p->bMode == JPEGMODE_DIALOG || p->bMethod == JPEGMETHOD_PROGRESSIVE) &&
        CheckFreeMemory(kRoomForDialog, true)) {
        // View shows the written file and returns to the result dialog; OK ends the loop.
        for (;;) {
            ShowCodingText(Lib().frame.method);
            if (ShowResultDialog(p->hwndOwner))
                break;
            ViewWrittenFile(p->hwndOwner);
        }
    }
    ClearStatusText();
    return JPEG_OK;
}

namespace {

// Matches whole values: 0x105 is accepted, 0x205 is not.
bool AcceptedTarget(WORD type)
{
    static constexpr WORD kTypes[] = {0, 4, 5, 0x105, 0x204, 0x303, 0x304, 0x404};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

} // namespace

// Reads the file into an image held by `decoded`, then hands it on in the form the target asks
// for. Apart from a released image handle, that image is freed on return.
WORD Decode(JPEGDECPARAM* p)
{
    if (!p)
        return JPEGERR_NOFILENAME;
    if (p->bMode > 1)
        return JPEGERR_MODE;
    if (p->bTarget > 3)
        return JPEGERR_SOURCE;
    if (!p->hwndOwner)
        return JPEGERR_NOOWNER;
    StatusScope status(p->hwndStatus);
    tagJpegDlgState& d = Lib().dialog;
    // Set for both modes: silent mode decodes this name, and dialog mode replaces it with the
    // chosen one.
    d.szName = p->lpszFile ? p->lpszFile : "";
    if (!CheckFreeMemory(kRoomToCode, true))
        return JPEGERR_NOMEMORY;
    if (p->bMode == JPEGMODE_DIALOG) {
        if (!RunOpenDialog(p->lpszFile))
            return JPEG_CANCELLED;
        // Given back before decoding, so the caller learns the chosen name even if the decode then
        // fails.
        if (p->lpszFile)
            GiveName(d.szName, p->lpszFile);
    } else if (!p->lpszFile) {
        return JPEGERR_NOFILENAME;
    }
    PlatformServices services;
    Frame& f = Lib().frame;
    f.file = d.szName;
    std::unique_ptr<ImageAccess> decoded;
    int r;
    {
        WaitCursor wait;
        r = DecodeJpegFile(services, f, decoded);
    }
    if (r != kDone) {
        ClearStatusText();
        return r == kCancelled ? JPEG_CANCELLED : JPEGERR_DECODE;
    }
    auto& image = static_cast<MmsImage&>(*decoded);
    BYTE result = JPEG_OK;
    // dwResult depends on the target: for a file it brings in the path, for strips the
    // description, and for a DIB or an image it receives the new handle.
    switch (p->bTarget) {
    case JPEGTGT_FILE:
        // Checked after decoding, so a refused type is reported only for a file that could be
        // decoded.
        if (!AcceptedTarget(p->wFileType)) {
            result = JPEGERR_TARGETTYPE;
            break;
        }
        {
            WaitCursor wait;
            if (!p->dwResult ||
                !QIV_FMT_SAVEFILE(p->hwndStatus, image.Handle(), p->wFileType, reinterpret_cast<LPSTR>(p->dwResult)))
                result = JPEGERR_SAVETARGET;
        }
        break;
    case JPEGTGT_DIB: {
        const HGLOBAL dib = ImageToDib(image.Handle());
        if (!dib)
            result = JPEGERR_IMAGETODIB;
        else
            p->dwResult = dib.value();
        break;
    }
    // Release takes the image out of `decoded`, so it outlives this call and becomes the caller's
    // to free.
    case JPEGTGT_IMAGE: p->dwResult = image.Release(); break;
    default:
        if (!ImageToStrips(p->hwndOwner, image.Handle(), reinterpret_cast<JPEGSTRIPINFO*>(p->dwResult)))
            result = JPEGERR_STRIPTARGET;
        break;
    }
    ClearStatusText();
    return result;
}

// Clears the caller's structure first, so fields that are not derived below read as zero.
void FillJpegFileInfo(const Frame& f, JPEGFILEINFO& info)
{
    info = {};
    info.bColor = f.color == JPEGCOLOR_RGB ? 1 : 0;
    info.bMethod = f.method;
    info.bArithmetic = f.entropy == JPEGENTROPY_ARITH ? 1 : 0;
    // The ratio of luminance to chrominance factors: h = 2 over hcb = 1 gives 2, stored less one
    // in the high half as 0x10. A zero factor, as with a component that is absent, would divide by
    // zero and gives 0 instead.
    const int hq = f.hcb ? f.h / f.hcb : 0, vq = f.vcb ? f.v / f.vcb : 0;
    if (f.h && f.hcb && f.hcr)
        info.wSampling = static_cast<WORD>((hq > 0 ? hq - 1 : 0) << 4);
    if (f.h && f.hcb && f.hcr && f.v && f.vcb && f.vcr)
        info.wSampling = static_cast<WORD>(info.wSampling + (vq > 0 ? vq - 1 : 0));
    // These are the bands last stored in the library, so they must be read before another request
    // replaces them.
    std::copy(Lib().lastBands.begin(), Lib().lastBands.end(), info.abBands);
    info.wWidth = f.width;
    info.wHeight = f.height;
    info.wXDensity = f.xDensity;
    info.wYDensity = f.yDensity;
    info.dwRawBytes = f.rawBytes;
    info.dwFileBytes = f.fileBytes;
    info.fRatio = f.ratio;
    info.wRestartInterval = f.restartInterval;
    info.bPrecision = f.precision;
}

// In both modes the result is read from Lib().frame, so the dialog has to leave the header's
// values there just as ReadJpegInfo does.
WORD Info(JPEGINFOPARAM* p)
{
    if (!p || p->bMode > 1)
        return JPEGERR_MODE;
    if (!p->hwndOwner)
        return JPEGERR_NOOWNER;
    if (!p->lpszFile)
        return JPEGERR_NOFILENAME;
    if (!CheckFreeMemory(kRoomForInfo, true))
        return JPEGERR_NOMEMORY;
    Frame& f = Lib().frame;
    f.file = p->lpszFile;
    if (p->bMode == JPEGMODE_DIALOG) {
        if (!ShowJpegInfoDialog(p->hwndOwner, p->lpszFile))
            return JPEGERR_INFO;
    } else {
        PlatformServices services;
        if (!ReadJpegInfo(services, f))
            return JPEGERR_INFO;
    }
    // The structure is optional; without it the call shows the dialog or just tests that the
    // header can be read.
    if (p->lpFileInfo)
        FillJpegFileInfo(f, *p->lpFileInfo);
    return JPEG_OK;
}

// Walks the header's segments and answers 1 at the first scan if nothing before it was refused.
// Failures to open or read show a message; an unsuitable file gives 0 without one.
WORD IsFileSupported(LPCSTR path)
{
    if (!path)
        return 0;
    PlatformServices services;
    auto file = services.Open(path, OpenMode::Read);
    if (!file) {
        JpegMessage(msg::CantOpen, path);
        return 0;
    }
    const long length = file->Length();
    // Ten bytes reach from a segment's marker to a frame's component count: marker 2, length 2,
    // precision 1, height 2, width 2, count 1.
    BYTE b[10];
    if (file->Read(std::span(b, 2)) < 2) {
        JpegMessage(msg::ReadError, path);
        return 0;
    }
    if (b[0] != marker::kMarker || b[1] != marker::kSoi)
        return 0;
    // Segments are walked by seeking, so a header of any length is read.
    for (long at = 2;;) {
        // Four bytes, marker and length, are enough to go on, as the last segment may be short.
        // The tests on b[4] and b[9] therefore check the file's length first, or they could see
        // bytes from the segment before.
        if (at + 4 > length || !file->Seek(at) || file->Read(std::span(b, 10)) < 4 || b[0] != marker::kMarker)
            return 0;
        const BYTE code = b[1];
        // High byte first: 00 11 is 17.
        const long segment = b[2] << 8 | b[3];
        // The image ended before a scan, so there is nothing to decode.
        if (code == marker::kEoi)
            return 0;
        if (code == marker::kSos)
            return 1;
        // A restart segment is its length field and a 2-byte interval, 4 bytes in all.
        if (code == marker::kDri && segment != 4)
            return 0;
        // Baseline frames must have 8-bit samples.
        if (code == marker::kSof0 && (at + 5 > length || b[4] != 8))
            return 0;
        // One component is gray, three are colour; other counts are refused for each kind of
        // frame.
        if (marker::IsFrame(code) && (at + 10 > length || (b[9] != 1 && b[9] != 3)))
            return 0;
        // The length counts its own two bytes, so a smaller value is malformed.
        if (segment < 2)
            return 0;
        // The length leaves out the marker's two bytes: a segment of length 17 moves on by 19.
        at += 2 + segment;
    }
}

} // namespace jpeg

// C linkage keeps the exported name free of C++ decoration. The pointer goes on unchecked, since
// Encode tests it for null; the entries below work the same way.
extern "C" WORD QIV_JPEG_ENCODING(JPEGENCPARAM* lpParam)
{
    return jpeg::Encode(lpParam);
}

extern "C" WORD QIV_JPEG_DECODING(JPEGDECPARAM* lpParam)
{
    return jpeg::Decode(lpParam);
}

extern "C" WORD QIV_JPEG_INFO(JPEGINFOPARAM* lpParam)
{
    return jpeg::Info(lpParam);
}

extern "C" WORD QIV_JPEG_ISFILESUPPORTED(LPSTR lpszPath)
{
    return jpeg::IsFileSupported(lpszPath);
}
