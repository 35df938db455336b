#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rtmp/RTMPConnection.h"
#include "rtmp/RTMPURL.h"

namespace vellora {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(RTMPURL, takesAddressesApart) {
  struct Case {
    std::string text;
    bool isSecure;
    std::string host;
    int port;
    std::string app;
    std::string told;
    std::string user = "";
    std::string password = "";
  };
  const std::vector<Case> cases{
      {"rtmp://host/live", false, "host", RTMPConnection::defaultPort, "live", "rtmp://host/live"},
      {"rtmps://host/live", true, "host", RTMPConnection::defaultSecurePort, "live", "rtmps://host/live"},
      {" \n RTMPS://Host.Example:8443/live/inst/ \r\n", true, "Host.Example", 8443, "live/inst",
       "rtmps://Host.Example:8443/live/inst"},
      {"rtmp://host:/live", false, "host", 1935, "live", "rtmp://host/live"},
      {"rtmp://host:443/live", false, "host", 443, "live", "rtmp://host:443/live"},
      {"rtmp://[2001:db8::1]:1936/a", false, "2001:db8::1", 1936, "a", "rtmp://[2001:db8::1]:1936/a"},
      {"rtmp://[::1]/a?x=1&y=/b?", false, "::1", 1935, "a?x=1&y=/b?", "rtmp://[::1]/a?x=1&y=/b?"},
      {"rtmp://b%40b:p%3Aw:%zz@host/a", false, "host", 1935, "a", "rtmp://host/a", "b@b", "p:w:%zz"},
      {"rtmp://me@home:secret@host/a@b", false, "host", 1935, "a@b", "rtmp://host/a@b", "me@home", "secret"},
      {"rtmp://host", false, "host", 1935, "", "rtmp://host/"},
      {"rtmp://host?token=1", false, "host", 1935, "?token=1", "rtmp://host/?token=1"},
  };
  for (const Case& each : cases) {
    const auto url = RTMPURL::parse(each.text);
    ASSERT_TRUE(url) << each.text << ": " << url.error();
    EXPECT_EQ(url->isSecure, each.isSecure) << each.text;
    EXPECT_EQ(url->host, each.host);
    EXPECT_EQ(url->port, each.port) << each.text;
    EXPECT_EQ(url->app(), each.app);
    EXPECT_EQ(url->text, each.told);
    EXPECT_EQ(url->user, each.user);
    EXPECT_EQ(url->password, each.password);
  }
}

TEST(RTMPURL, refusesTheRestWithoutRepeatingSecrets) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "starts with"},
      {"host/app/SECRET", "starts with"},
      {"http://host/app/SECRET", "starts with"},
      {"rtmpt://host/app/SECRET", "starts with"},
      {"rtmp:/host/app/SECRET", "starts with"},
      {"rtmp:///app/SECRET", "no host"},
      {"rtmp://user:SECRET@/app/x", "no host"},
      {"rtmp://:1935/app/SECRET", "no host"},
      {"rtmp://host:0/app/SECRET", "port"},
      {"rtmp://host:65536/app/SECRET", "port"},
      {"rtmp://host:-1/app/SECRET", "port"},
      {"rtmp://host:1935x/app/SECRET", "port"},
      {"rtmp://user:SECRET/half@host/app/x", "port"},
      {"rtmp://::1/app/SECRET", "brackets"},
      {"rtmp://[::1/app/SECRET", "IPv6"},
      {"rtmp://[host]/app/SECRET", "IPv6"},
      {"rtmp://[::1]1935/app/SECRET", "host"},
      {"rtmp://ho st/app/SECRET", "host"},
      {"rtmp://.host/app/SECRET", "host"},
      {"rtmp://a..b/app/SECRET", "host"},
      {"rtmp://h\xC3\xB6st/app/SECRET", "ASCII"},
      {"rtmp://host/app\r\n/SECRET", "printed"},
      {std::string("rtmp://host/app\0/SECRET", 23), "printed"},
      {"rtmp://us%0Aer:SECRET@host/app/x", "printed"},
      {"rtmp://" + std::string(300, 'a') + "/app/SECRET", "too long"},
      {"rtmp://host/SECRET" + std::string(8192, 'a'), "too long"},
      {"rtmp://host/SECRET", "no stream"},
      {"rtmp://host/SECRET/", "no stream"},
      {"rtmp://host/app/SECRET/?x=1", "no stream"},
      {"rtmp://host/?SECRET", "no application"},
      {"rtmp://host", "no application"},
  };
  for (const auto& [text, reason] : cases) {
    const auto address = RTMPPublishAddress::parse(text);
    ASSERT_FALSE(address) << text;
    EXPECT_THAT(address.error(), HasSubstr(reason)) << text;
    EXPECT_THAT(address.error(), Not(HasSubstr("SECRET")));
    EXPECT_LT(address.error().size(), 100U);
  }
}

TEST(RTMPPublishAddress, theLastPartIsTheNameAndTheQueryGoesWithIt) {
  struct Case {
    std::string text;
    std::string server;
    std::string app;
    std::string name;
  };
  for (const Case& each :
       {Case{"rtmp://host/live/key", "rtmp://host/live", "live", "key"},
        Case{"rtmp://h/app/inst/key", "rtmp://h/app/inst", "app/inst", "key"},
        Case{"rtmps://u:p@h:444/live/key?token=a/b&x=1", "rtmps://h:444/live", "live", "key?token=a/b&x=1"},
        Case{"rtmp://host/live//key", "rtmp://host/live", "live", "key"},
        Case{"rtmp://host/live/key@2#%20 x", "rtmp://host/live", "live", "key@2#%20 x"}}) {
    const auto address = RTMPPublishAddress::parse(each.text);
    ASSERT_TRUE(address) << each.text << ": " << address.error();
    EXPECT_EQ(address->server.text, each.server);
    EXPECT_EQ(address->server.app(), each.app);
    EXPECT_EQ(address->streamName, each.name);
  }
}

}  // namespace
}  // namespace vellora
