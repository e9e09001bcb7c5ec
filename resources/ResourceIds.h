#pragma once

// Resource IDs of Vantrel: templates, icon, menu, strings and the controls of
// the main dialog (102) and the About box (133). A control's tooltip text is
// the string with the control's ID.

inline constexpr unsigned IDD_QUERY_DIALOG = 102;
inline constexpr unsigned IDD_ABOUTBOX = 133;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_RESULT_MENU = 130;
inline constexpr unsigned IDP_SOCKETS_INIT_FAILED = 103;
inline constexpr unsigned ID_RESULT_SAVE = 40001;
// The result view's menu item "&Query HOST", added under "&Save" when the shown
// WHOIS reply names a referral server.
inline constexpr unsigned ID_RESULT_QUERY_REFERRAL = 40002;
// The result view's menu item "&Query HOST", added under "&Save" when the view
// names the host that public server tables give for a gone server's purpose.
inline constexpr unsigned ID_RESULT_QUERY_SUCCESSOR = 40003;

// Main dialog.
inline constexpr int IDC_SERVER_LIST = 1000;
inline constexpr int IDC_RAD_COM = 1002;
inline constexpr int IDC_RAD_EDU = 1003;
inline constexpr int IDC_RAD_GOV = 1004;
inline constexpr int IDC_RAD_ORG = 1005;
inline constexpr int IDC_RAD_NET = 1006;
inline constexpr int IDC_RAD_MIL = 1007;
inline constexpr int IDC_RAD_AZ = 1008;
inline constexpr int IDC_RAD_RDAP = 1009;
inline constexpr int IDC_QUERY = 1010;
inline constexpr int IDC_QUERY_LABEL = 1011;
inline constexpr int IDC_QUERY_FRAME = 1012;
inline constexpr int IDC_BYTES_FRAME = 1013;
inline constexpr int IDC_BUTTONS_FRAME = 1014;
inline constexpr int IDC_RESULT_FRAME = 1015;
inline constexpr int IDC_TIMEOUT_FRAME = 1016;
inline constexpr int IDC_TOOLTIPS_FRAME = 1017;
inline constexpr int IDC_RESULT = 1020;
inline constexpr int IDC_SERVER_COUNT = 1021;
inline constexpr int IDC_EXIT = 1028;
inline constexpr int IDC_BYTES_LABEL = 1029;
inline constexpr int IDC_BYTES_RECEIVED = 1030;
inline constexpr int IDC_ABOUT = 1032;
inline constexpr int IDC_TIMEOUT = 1053;
inline constexpr int IDC_TOOLTIPS = 1058;

// About box.
inline constexpr int IDC_ABOUT_OK = 1039;
inline constexpr int IDC_ACCOUNT = 1056;
