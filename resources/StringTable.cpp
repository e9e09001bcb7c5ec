/*
 * Keeps the program's fixed texts in one constant table and hands it out as a span, which stays
 * valid for the whole run because the array has static storage.
 */
#include "resources/StringTable.h"

#include "resources/ResourceIds.h"

namespace {

// The timeout text only words its range and default; nothing here enforces them, so new limits
// must be written here too. The byte count's label and number are two controls, hence the same
// text twice.
constexpr StringResource kStrings[] = {
    {IDP_SOCKETS_INIT_FAILED, "Windows sockets initialization failed."},
    {IDC_SERVER_LIST, "Doubleclick to connect to server"},
    {IDC_RAD_COM, "Lists servers with TLD \".com\""},
    {IDC_RAD_EDU, "Lists servers with TLD \".edu\""},
    {IDC_RAD_GOV, "Lists servers with TLD \".gov\""},
    {IDC_RAD_ORG, "Lists servers with TLD \".org\""},
    {IDC_RAD_NET, "Lists servers with TLD \".net\""},
    {IDC_RAD_MIL, "Lists servers with TLD \".mil\""},
    {IDC_RAD_AZ, "Lists servers with TLD \".ac - .za\""},
    {IDC_RAD_RDAP, "Lists RDAP servers for domains, IP addresses and AS numbers"},
    {IDC_QUERY, "Enter a domainname,username or mailbox"},
    {IDC_RESULT, "Right mouseclick to save result"},
    {IDC_EXIT, "Closes the application"},
    {IDC_BYTES_LABEL, "Shows the number of bytes received "},
    {IDC_BYTES_RECEIVED, "Shows the number of bytes received "},
    {IDC_ABOUT, "Shows copyright info"},
    {IDC_TIMEOUT, "Connection - timeout (15 - 180 seconds) default=20"},
    {IDC_TOOLTIPS, "Enables/disables the tooltips"},
};

}  // namespace

std::span<const StringResource> VantrelStrings() { return kStrings; }
