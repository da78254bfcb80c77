// The standard controls "STATIC", "BUTTON", "EDIT", "LISTBOX" and "COMBOBOX": their styles, messages and
// notifications. The scroll bar control, "SCROLLBAR", is in win/user/scroll_bars.h.
#pragma once

#include "win/user/messages.h"
#include "win/user/window.h"

// Static
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_NOPREFIX = 0x80;
// The static types are numbers in the low four bits, not separate flags, so a style is masked
// first and then compared. SS_ICON (3) has the bits of both SS_CENTER (1) and SS_RIGHT (2), so
// testing one bit would mistake one type for another. SS_NOPREFIX lies outside the mask and
// combines with a type.
inline constexpr DWORD SS_TYPEMASK = 0x0F;
// Each control class counts its messages from WM_USER, so a number has a meaning only together
// with the class that receives it: WM_USER + 0 is also BM_GETCHECK, EM_GETSEL and CB_GETEDITSEL.
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;

// Button
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_USERBUTTON = 0x08;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_OWNERDRAW = 0x0B;
inline constexpr DWORD BS_LEFTTEXT = 0x20;
// Masks out the type as for statics: BS_AUTOCHECKBOX | BS_LEFTTEXT is 0x23, and 0x23 & 0x0F gives
// 3, the auto check box again.
inline constexpr DWORD BS_TYPEMASK = 0x0F;

inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;

// Zero is a real notification here, so a zero code does not mean that nothing happened.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_DOUBLECLICKED = 5;

inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;
// The check state is a number from 0 to 2 in the low two bits, while BST_PUSHED and BST_FOCUS are
// flags beside it. A state of 0x0005 is checked and pushed, so it must be masked with 3 before it
// is compared with BST_CHECKED.
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

// Edit
inline constexpr DWORD ES_LEFT = 0x0000;
// Alignment takes the low two bits and ES_LEFT is zero, so left alignment shows only as the
// absence of the other two. The styles from ES_MULTILINE on are single bits.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETRECT = WM_USER + 2;
inline constexpr UINT EM_SETRECT = WM_USER + 3;
inline constexpr UINT EM_SETRECTNP = WM_USER + 4;
inline constexpr UINT EM_LINESCROLL = WM_USER + 6;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
inline constexpr UINT EM_LINEINDEX = WM_USER + 11;
// Takes a character index, not a line number; a caller that has a line number turns it into an
// index with EM_LINEINDEX first.
inline constexpr UINT EM_LINELENGTH = WM_USER + 17;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
// The first WORD of the caller's buffer must hold the buffer's size before the call, and the text
// copied over it gets no ending null. The caller adds one at the returned length.
inline constexpr UINT EM_GETLINE = WM_USER + 20;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_CANUNDO = WM_USER + 22;
inline constexpr UINT EM_UNDO = WM_USER + 23;
inline constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
inline constexpr UINT EM_SETTABSTOPS = WM_USER + 27;
inline constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
inline constexpr UINT EM_EMPTYUNDOBUFFER = WM_USER + 29;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = WM_USER + 30;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;
inline constexpr UINT EM_GETPASSWORDCHAR = WM_USER + 34;

// Edit codes start at 0x0100, clear of the small numbers that buttons, list boxes and combo boxes
// use.
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
inline constexpr WORD EN_VSCROLL = 0x0602;

// List box
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
// Matters for owner-drawn lists: without it the list keeps the caller's value for each item
// instead of a copy of the text, and LB_GETTEXT gives back that value.
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
// Mixes list box bits with general window styles from window.h. It counts as present only when all
// four parts are set; a nonzero result of masking with it proves just one of them.
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
// Puts the item at the given index even in an LBS_SORT list; only LB_ADDSTRING keeps the sorted
// order.
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
// Items after the deleted one move down by one index, so a loop that deletes several goes from the
// highest index to the lowest.
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETSEL = WM_USER + 6;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;
inline constexpr UINT LB_GETSEL = WM_USER + 8;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT LB_DIR = WM_USER + 14;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
inline constexpr UINT LB_FINDSTRING = WM_USER + 16;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 18;
inline constexpr UINT LB_SETTABSTOPS = WM_USER + 19;
inline constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 20;
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 21;
inline constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr UINT LB_GETITEMRECT = WM_USER + 25;
inline constexpr UINT LB_GETITEMDATA = WM_USER + 26;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 27;
inline constexpr UINT LB_SELITEMRANGE = WM_USER + 28;
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 31;
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 32;
inline constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
inline constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
inline constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;

// The list box sends these to its parent only when it has LBS_NOTIFY.
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// Index 0 is a valid item, so results are compared with LB_ERR and not tested for zero. Keep them
// in a signed type: stored in a WORD, -1 becomes 65535 and no longer equals LB_ERR.
inline constexpr int LB_ERR = -1;

// Combo box
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so the kind is read by masking with 3 and comparing; a test
// for the CBS_DROPDOWN bit alone also accepts a drop-down list.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
// Not the list box's bit: 0x0100 is LBS_NOINTEGRALHEIGHT there, so LBS_ and CBS_ styles cannot be
// exchanged.
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;

inline constexpr UINT CB_GETEDITSEL = WM_USER + 0;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 1;
inline constexpr UINT CB_SETEDITSEL = WM_USER + 2;
// The order differs from the list box messages: this number, WM_USER + 3, is LB_DELETESTRING in a
// list box, so a message must match the control's class.
inline constexpr UINT CB_ADDSTRING = WM_USER + 3;
inline constexpr UINT CB_DELETESTRING = WM_USER + 4;
inline constexpr UINT CB_DIR = WM_USER + 5;
inline constexpr UINT CB_GETCOUNT = WM_USER + 6;
inline constexpr UINT CB_GETCURSEL = WM_USER + 7;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 8;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 10;
inline constexpr UINT CB_RESETCONTENT = WM_USER + 11;
inline constexpr UINT CB_FINDSTRING = WM_USER + 12;
inline constexpr UINT CB_SELECTSTRING = WM_USER + 13;
inline constexpr UINT CB_SETCURSEL = WM_USER + 14;
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr UINT CB_GETITEMDATA = WM_USER + 16;
inline constexpr UINT CB_SETITEMDATA = WM_USER + 17;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = WM_USER + 18;
// Index -1 sets the height of the selection field instead of that of a list item.
inline constexpr UINT CB_SETITEMHEIGHT = WM_USER + 19;
inline constexpr UINT CB_GETITEMHEIGHT = WM_USER + 20;
inline constexpr UINT CB_SETEXTENDEDUI = WM_USER + 21;
inline constexpr UINT CB_GETEXTENDEDUI = WM_USER + 22;
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
inline constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
// From here the codes part from the list box's: 4 is LBN_SETFOCUS there but CBN_KILLFOCUS here.
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;
inline constexpr WORD CBN_SELENDCANCEL = 10;

// The same value as the index of the first item, so it signals success only for messages that
// return no index.
inline constexpr int CB_OKAY = 0;
inline constexpr int CB_ERR = -1;
