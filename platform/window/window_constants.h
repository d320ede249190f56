// Messages, styles, notification codes and other constants of the window
// system. The values are our own, except the private range the programs fix
// (WM_APP and the messages above it).
#pragma once

#include "platform/window/window_types.h"

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0004;
inline constexpr UINT WM_ACTIVATE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0006;
inline constexpr UINT WM_KILLFOCUS = 0x0007;
inline constexpr UINT WM_ENABLE = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x0009;
inline constexpr UINT WM_GETTEXT = 0x000A;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000B;
inline constexpr UINT WM_PAINT = 0x000C;
inline constexpr UINT WM_CLOSE = 0x000D;
inline constexpr UINT WM_QUIT = 0x000E;
inline constexpr UINT WM_ERASEBKGND = 0x000F;
inline constexpr UINT WM_SHOWWINDOW = 0x0010;
inline constexpr UINT WM_SETFONT = 0x0011;
inline constexpr UINT WM_GETFONT = 0x0012;
inline constexpr UINT WM_DRAWITEM = 0x0013;
inline constexpr UINT WM_NCDESTROY = 0x0014;
inline constexpr UINT WM_SETREDRAW = 0x0015;
inline constexpr UINT WM_CANCELMODE = 0x0016;
inline constexpr UINT WM_KEYDOWN = 0x0020;
inline constexpr UINT WM_KEYUP = 0x0021;
inline constexpr UINT WM_CHAR = 0x0022;
// The dialog manager offers Up, Down and Enter (LOWORD of wParam; lParam the
// window the key was for) to the dialog before the focus gets them, for a
// list the dialog has open itself. The dialog's procedure returns -2 when it
// took the key; anything else leaves the key to the focus.
inline constexpr UINT WM_VKEYTOITEM = 0x0023;
inline constexpr UINT WM_COMMAND = 0x0030;
inline constexpr UINT WM_TIMER = 0x0031;
inline constexpr UINT WM_HSCROLL = 0x0032;
inline constexpr UINT WM_VSCROLL = 0x0033;
inline constexpr UINT WM_INITDIALOG = 0x0034;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0035;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0036;
inline constexpr UINT WM_CTLCOLORBTN = 0x0037;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0038;
inline constexpr UINT WM_CTLCOLORDLG = 0x0039;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x003A;
inline constexpr UINT WM_MOUSEMOVE = 0x0040;
inline constexpr UINT WM_LBUTTONDOWN = 0x0041;
inline constexpr UINT WM_LBUTTONUP = 0x0042;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0043;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// Button messages and notifications.
inline constexpr UINT BM_GETCHECK = 0x0100;
inline constexpr UINT BM_SETCHECK = 0x0101;
inline constexpr UINT BM_GETSTATE = 0x0102;
inline constexpr UINT BM_SETSTATE = 0x0103;
inline constexpr UINT BM_SETSTYLE = 0x0104;
inline constexpr UINT BM_CLICK = 0x0105;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WPARAM BST_INDETERMINATE = 2;
inline constexpr LRESULT BST_PUSHED = 4;
inline constexpr LRESULT BST_FOCUS = 8;

// Edit messages and notifications.
inline constexpr UINT EM_GETSEL = 0x0110;
inline constexpr UINT EM_SETSEL = 0x0111;
inline constexpr UINT EM_LIMITTEXT = 0x0112;
inline constexpr UINT EM_SETREADONLY = 0x0113;
inline constexpr UINT EM_GETLINECOUNT = 0x0114;
inline constexpr UINT EM_LINESCROLL = 0x0115;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x0116;
inline constexpr UINT EM_REPLACESEL = 0x0117;
inline constexpr UINT EM_SCROLL = 0x0118;
inline constexpr UINT EM_GETMARGINS = 0x0119; // LOWORD left, HIWORD right, in pixels
inline constexpr UINT EM_GETRECT = 0x011A;    // the text's rectangle in the client area
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

// List box messages and notifications.
inline constexpr UINT LB_ADDSTRING = 0x0140;
inline constexpr UINT LB_INSERTSTRING = 0x0141;
inline constexpr UINT LB_DELETESTRING = 0x0142;
inline constexpr UINT LB_RESETCONTENT = 0x0143;
inline constexpr UINT LB_SETSEL = 0x0144;
inline constexpr UINT LB_SETCURSEL = 0x0145;
inline constexpr UINT LB_GETSEL = 0x0146;
inline constexpr UINT LB_GETCURSEL = 0x0147;
inline constexpr UINT LB_GETTEXT = 0x0148;
inline constexpr UINT LB_GETTEXTLEN = 0x0149;
inline constexpr UINT LB_GETCOUNT = 0x014A;
inline constexpr UINT LB_GETTOPINDEX = 0x014B;
inline constexpr UINT LB_SETTOPINDEX = 0x014C;
inline constexpr UINT LB_GETSELCOUNT = 0x014D;
inline constexpr UINT LB_GETITEMDATA = 0x014E;
inline constexpr UINT LB_SETITEMDATA = 0x014F;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x0150;
inline constexpr UINT LB_GETITEMHEIGHT = 0x0151;
inline constexpr UINT LB_GETCARETINDEX = 0x0152;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;

// Combo box messages and notifications.
inline constexpr UINT CB_ADDSTRING = 0x0170;
inline constexpr UINT CB_INSERTSTRING = 0x0171;
inline constexpr UINT CB_DELETESTRING = 0x0172;
inline constexpr UINT CB_RESETCONTENT = 0x0173;
inline constexpr UINT CB_SETCURSEL = 0x0174;
inline constexpr UINT CB_GETCURSEL = 0x0175;
inline constexpr UINT CB_GETLBTEXT = 0x0176;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0177;
inline constexpr UINT CB_GETCOUNT = 0x0178;
inline constexpr UINT CB_SHOWDROPDOWN = 0x0179;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x017A;
inline constexpr UINT CB_GETITEMDATA = 0x017B;
inline constexpr UINT CB_SETITEMDATA = 0x017C;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x017D;
inline constexpr UINT CB_GETTOPINDEX = 0x015B;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;

// Scroll bars.
inline constexpr UINT SBM_SETSCROLLINFO = 0x01A0;
inline constexpr UINT SBM_GETSCROLLINFO = 0x01A1;
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_ENDSCROLL = 8;
inline constexpr UINT SIF_RANGE = 0x01;
inline constexpr UINT SIF_PAGE = 0x02;
inline constexpr UINT SIF_POS = 0x04;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x08;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Static controls.
inline constexpr UINT STM_SETIMAGE = 0x01B0;
inline constexpr UINT STM_GETIMAGE = 0x01B1;
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = 0x01C0;
inline constexpr UINT DM_SETDEFID = 0x01C1;
inline constexpr WORD DC_HASDEFID = 0x534B;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0;
inline constexpr DWORD WS_POPUP = 1u << 31;
inline constexpr DWORD WS_CHILD = 1u << 30;
inline constexpr DWORD WS_VISIBLE = 1u << 29;
inline constexpr DWORD WS_DISABLED = 1u << 28;
inline constexpr DWORD WS_BORDER = 1u << 27;
inline constexpr DWORD WS_DLGFRAME = 1u << 26;
inline constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr DWORD WS_SYSMENU = 1u << 25;
inline constexpr DWORD WS_VSCROLL = 1u << 24;
inline constexpr DWORD WS_HSCROLL = 1u << 23;
inline constexpr DWORD WS_TABSTOP = 1u << 22;
inline constexpr DWORD WS_GROUP = 1u << 21;
inline constexpr DWORD WS_CLIPCHILDREN = 1u << 20;
inline constexpr DWORD WS_CLIPSIBLINGS = 1u << 19;
inline constexpr DWORD WS_THICKFRAME = 1u << 18;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD WS_EX_TOPMOST = 0x0008;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x0200;
// A top-level window that a tap or a show never activates (an on-screen keypad).
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
inline constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000u;

// Dialog styles (low bits of a dialog template's style).
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_SETFOREGROUND = 0x200;
inline constexpr DWORD DS_CENTER = 0x800;

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x5;
inline constexpr DWORD BS_GROUPBOX = 0x6;
inline constexpr DWORD BS_OWNERDRAW = 0x7;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD BS_NOTIFY = 0x0100;
inline constexpr DWORD BS_LEFT = 0x0200;
inline constexpr DWORD BS_CENTER = 0x0400;
inline constexpr DWORD BS_MULTILINE = 0x0800;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_BITMAP = 0x4;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x5;
inline constexpr DWORD SS_TYPEMASK = 0xF;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_NOPREFIX = 0x0200;
inline constexpr DWORD SS_CENTERIMAGE = 0x0400;
inline constexpr DWORD SS_ENDELLIPSIS = 0x4000;

// Edit styles.
inline constexpr DWORD ES_LEFT = 0x0;
inline constexpr DWORD ES_CENTER = 0x1;
inline constexpr DWORD ES_RIGHT = 0x2;
inline constexpr DWORD ES_MULTILINE = 0x4;
inline constexpr DWORD ES_UPPERCASE = 0x8;
inline constexpr DWORD ES_LOWERCASE = 0x10;
inline constexpr DWORD ES_PASSWORD = 0x20;
inline constexpr DWORD ES_AUTOVSCROLL = 0x40;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_NOHIDESEL = 0x100;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// List box and combo box styles.
inline constexpr DWORD LBS_NOTIFY = 0x1;
inline constexpr DWORD LBS_SORT = 0x2;
inline constexpr DWORD LBS_MULTIPLESEL = 0x8;
inline constexpr DWORD LBS_HASSTRINGS = 0x40;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x100;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x800;
inline constexpr DWORD CBS_SIMPLE = 0x1;
inline constexpr DWORD CBS_DROPDOWN = 0x2;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x40;
inline constexpr DWORD CBS_SORT = 0x100;

// Scroll bar styles.
inline constexpr DWORD SBS_HORZ = 0x0;
inline constexpr DWORD SBS_VERT = 0x1;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x1;
inline constexpr UINT CS_HREDRAW = 0x2;
inline constexpr UINT CS_DBLCLKS = 0x8;
inline constexpr UINT CS_NOCLOSE = 0x200;

// CreateWindow placement.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_MINIMIZE = 6;

// SetWindowPos flags and insertion handles.
inline constexpr UINT SWP_NOSIZE = 0x1;
inline constexpr UINT SWP_NOMOVE = 0x2;
inline constexpr UINT SWP_NOZORDER = 0x4;
inline constexpr UINT SWP_NOREDRAW = 0x8;
inline constexpr UINT SWP_NOACTIVATE = 0x10;
inline constexpr UINT SWP_SHOWWINDOW = 0x40;
inline constexpr UINT SWP_HIDEWINDOW = 0x80;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// Window longs.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;
inline constexpr int GWL_ID = -12;
inline constexpr int DWL_MSGRESULT = 0;
inline constexpr int DWL_DLGPROC = 4;
inline constexpr int DWL_USER = 8;

// WM_ACTIVATE states.
inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// Dialog and message box results, message box types.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDC_STATIC = -1;
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONSTOP;
inline constexpr UINT MB_ICONHAND = MB_ICONSTOP;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// Owner-drawn items.
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x1;
inline constexpr UINT ODA_SELECT = 0x2;
inline constexpr UINT ODA_FOCUS = 0x4;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_FOCUS = 0x10;

// Accelerator flags.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

// Virtual keys (letters and digits are their capital characters).
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_OEM_2 = 0xBF; // the "/?" key

// Message retrieval.
inline constexpr UINT PM_NOREMOVE = 0x0;
inline constexpr UINT PM_REMOVE = 0x1;

// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CYMENU = 15;

// System colours.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_STATIC = 25;
inline constexpr int COLOR_STATICTEXT = 26;
