// The message-text prefix convention and the brand caption, shared by the libraries that show stored texts.
#include "msgprefix.h"

#include "qivmisc.h"

#include <cstring>

namespace msgprefix {

namespace {

constexpr char kBrand[] = "QUarn QIv ";
constexpr int kBrandLength = 10;

void CopyBounded(LPSTR out, int outSize, LPCSTR text)
{
    if (outSize <= 0)
        return;
    const std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(outSize - 1));
    std::memcpy(out, text, n);
    out[n] = '\0';
}

void AppendBounded(LPSTR out, int outSize, LPCSTR text)
{
    const std::size_t used = std::strlen(out);
    if (static_cast<int>(used) < outSize)
        CopyBounded(out + used, outSize - static_cast<int>(used), text);
}

} // namespace

UINT StyleOf(LPCSTR text, Modality modality)
{
    const bool whole = text && text[0] && text[1] && text[2];
    const char first = whole ? text[0] : 'I', second = whole ? text[1] : 'O', third = whole ? text[2] : 'A';

    UINT style = 0;
    int defaultButton = 0;
    switch (first) {
    case 'E': style |= MB_ICONEXCLAMATION; break;
    case 'H': style |= MB_ICONHAND; break;
    case 'Q': style |= MB_ICONQUESTION; break;
    case 'e': style |= MB_ICONEXCLAMATION, defaultButton = 2; break;
    case 'h': style |= MB_ICONHAND, defaultButton = 2; break;
    case 'q': style |= MB_ICONQUESTION, defaultButton = 2; break;
    case 'i': style |= MB_ICONASTERISK, defaultButton = 2; break;
    default: style |= MB_ICONASTERISK; break;
    }
    switch (second) {
    case 'A': style |= MB_ABORTRETRYIGNORE; break;
    case 'C': style |= MB_OKCANCEL; break;
    case 'N': style |= MB_YESNOCANCEL; break;
    case 'R': style |= MB_RETRYCANCEL; break;
    case 'Y': style |= MB_YESNO; break;
    case 'a': style |= MB_ABORTRETRYIGNORE, defaultButton += 1; break;
    case 'c': style |= MB_OKCANCEL, defaultButton += 1; break;
    case 'n': style |= MB_YESNOCANCEL, defaultButton += 1; break;
    case 'r': style |= MB_RETRYCANCEL, defaultButton += 1; break;
    case 'y': style |= MB_YESNO, defaultButton += 1; break;
    case 'o': style |= MB_OK, defaultButton += 1; break;
    default: style |= MB_OK; break;
    }
    if (defaultButton == 2)
        style |= MB_DEFBUTTON2;
    else if (defaultButton == 3)
        style |= MB_DEFBUTTON3;

    if (third == 'S' || third == 's')
        style |= MB_SYSTEMMODAL;
    else if (modality == Modality::TaskUnlessSystem || third == 'T' || third == 't')
        style |= MB_TASKMODAL;
    return style;
}

LPCSTR Body(LPCSTR text)
{
    if (!text)
        return "";
    for (int i = 0; i < 3; ++i)
        if (!text[i])
            return "";
    return text + 3;
}

int Show(HWND owner, LPCSTR text, LPCSTR caption, Modality modality, bool useActiveOwner)
{
    if (!owner && useActiveOwner)
        owner = GetActiveWindow();
    return MessageBox(owner, Body(text), caption, StyleOf(text, modality));
}

void TitleBehindBrand(LPCSTR title, LPSTR out, int outSize)
{
    if (outSize > 0)
        out[0] = '\0';
    if (title && std::strlen(title) > kBrandLength && std::strncmp(title, kBrand, kBrandLength) == 0)
        CopyBounded(out, outSize, title + kBrandLength);
}

void BrandCaption(LPCSTR name, LPSTR out, int outSize)
{
    char title[256] = "";
    if (const HINSTANCE task = GetTaskDS())
        LoadString(task, IDS_APPTITLE, title, sizeof title);
    TitleBehindBrand(title, out, outSize);
    if (name) {
        if (out[0])
            AppendBounded(out, outSize, " -- ");
        AppendBounded(out, outSize, name);
    }
}

} // namespace msgprefix
