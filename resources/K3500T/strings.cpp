// The data source's strings: its identity, the scan dialog's labels and the meter's texts.
#include <windows.h>

#include "k3500t_ids.h"

namespace {

using namespace k3500t;

constexpr win::StringResource kStrings[] = {
    {IDS_MANUFACTURER, "Norvane  Electronics Corp."},
    {IDS_FAMILY, "QUARN Flat-Bed Scanner"},
    {IDS_PRODUCT, "K3500t Brightdesk Source"},
    {IDS_VERSIONINFO, "Version 1.0 Nov. 1993"},
    {IDS_RESOLUTION, "Resolution"},
    {IDS_BRIGHTMIN, "-128"},
    {IDS_BRIGHTMAX, "+127"},
    {IDS_CONTRASTMIN, "-128"},
    {IDS_CONTRASTMAX, "+127"},
    {IDS_RESMIN, "50"},
    {IDS_RESMAX, "2400"},
    {IDS_TYPELABEL, "&Image Type"},
    {IDS_FILTERLABEL, "&Filter Select"},
    {IDS_SCANNING, "Image Scanning..."},
    {IDS_METERCAPTION, "QUARN BRIGHTDESK"},
};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings));
