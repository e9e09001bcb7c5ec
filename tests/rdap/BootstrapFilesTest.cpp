#include "rdap/RdapBootstrap.h"

#include "BootstrapRegistries.h"
#include "tests/support/DataHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::DataHome;

std::string ComAt(const std::string& host)
{
    return bootstrap_registries::Registry(R"([["com"], ["https://)" + host + R"(/"]])");
}

const RdapQuery kCom{RdapQueryKind::Domain, "example.com", "domain/example.com"};
const RdapQuery kIpv4{RdapQueryKind::Ip, "192.0.2.1", "ip/192.0.2.1"};

class BootstrapFilesTest : public testing::Test {
protected:
    DataHome m_data;
};

TEST_F(BootstrapFilesTest, TheUsersCopyComesBeforeTheSystemsFileByFile)
{
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", ComAt("rdap.user.test"));
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    m_data.Write(m_data.Path("data-dirs"), "rdap/ipv4.json", bootstrap_registries::kIpv4);
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(kCom), "rdap.user.test");
    EXPECT_EQ(bootstrap.ServingHost(kIpv4), "rdap.rir2.test");
}

TEST_F(BootstrapFilesTest, WithoutXdgDataHomeTheUsersCopyIsUnderHome)
{
    m_data.Unset("XDG_DATA_HOME");
    m_data.Write(m_data.Path("home/.local/share"), "rdap/dns.json", ComAt("rdap.user.test"));
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.user.test");
}

TEST_F(BootstrapFilesTest, DataDirsAreReadInTheirOrder)
{
    // A relative folder counts for nothing, even where it exists.
    const auto workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(m_data.Path(""));
    m_data.Set("XDG_DATA_DIRS", m_data.Path("first") + "::relative/share:" + m_data.Path("second"));
    m_data.Write(m_data.Path("second"), "rdap/dns.json", ComAt("rdap.second.test"));
    m_data.Write("relative/share", "rdap/dns.json", ComAt("rdap.relative.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.second.test");
    m_data.Write(m_data.Path("first"), "rdap/dns.json", ComAt("rdap.first.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.first.test");
    std::filesystem::current_path(workingFolder);
}

TEST_F(BootstrapFilesTest, AUsersCopyThatIsNoRegistryIsPassedOver)
{
    m_data.Write(m_data.Path("data-home"), "rdap/dns.json", "<html>moved</html>");
    m_data.Write(m_data.Path("data-dirs"), "rdap/dns.json", ComAt("rdap.system.test"));
    EXPECT_EQ(RdapBootstrap::LoadInstalled().ServingHost(kCom), "rdap.system.test");
}

TEST_F(BootstrapFilesTest, WithNoneInTheDataDirectoriesTheCopyBesideTheProgramServes)
{
    const auto bootstrap = RdapBootstrap::LoadInstalled();
    EXPECT_EQ(bootstrap.ServingHost(kCom), "rdap.verisign.com");
    EXPECT_EQ(bootstrap.ServingHost(kIpv4), "rdap.arin.net");
}

}  // namespace
