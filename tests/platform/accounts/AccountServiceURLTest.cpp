/*
 * Checks AccountServiceURL against a table of inputs. For each one, parse either fails or yields a
 * URL; for a parsed URL the test also compares isAllowed and the endpoint that urlFor builds for
 * "/login". In the table, HTTPS is allowed for any host in it, while plain HTTP is allowed only
 * for 127.x.x.x, localhost in any letter case, and [::1].
 */
#include "platform/accounts/AccountServiceURL.h"

#include <gtest/gtest.h>

namespace {

struct URLCase {
  std::string text;
  bool valid;
  bool allowed;
  std::string endpoint;  // urlFor("/login") when valid
};

void expectURL(const URLCase& c) {
  SCOPED_TRACE(c.text);
  const auto url = AccountServiceURL::parse(c.text);
  // ASSERT returns from this helper on a validity mismatch, so a URL that was expected to fail is
  // never dereferenced below.
  ASSERT_EQ(url.has_value(), c.valid);
  if (url) {
    EXPECT_EQ(url->isAllowed(), c.allowed);
    EXPECT_EQ(url->urlFor("/login"), c.endpoint);
  }
}

}  // namespace

TEST(AccountServiceURLTest, AcceptsHttpsAnywhereAndHttpOnlyOnLoopback) {
  const URLCase cases[] = {
      {"https://accounts.example.com", true, true, "https://accounts.example.com:443/login"},
      {"https://accounts.example.com:8443/1.1/", true, true,
       "https://accounts.example.com:8443/1.1/login"},
      {"https://[2001:db8::1]/api", true, true, "https://[2001:db8::1]:443/api/login"},
      {"http://127.0.0.1:47300", true, true, "http://127.0.0.1:47300/login"},
      {"http://127.1.2.3/1.1", true, true, "http://127.1.2.3:80/1.1/login"},
      {"http://localhost:8080", true, true, "http://localhost:8080/login"},
      {"http://LocalHost:8080", true, true, "http://LocalHost:8080/login"},
      {"http://[::1]:9000", true, true, "http://[::1]:9000/login"},
      {"http://accounts.example.com", true, false, "http://accounts.example.com:80/login"},
      {"http://10.0.0.1:80", true, false, "http://10.0.0.1:80/login"},
      {"http://128.0.0.1", true, false, "http://128.0.0.1:80/login"},
      {"http://127.0.0.1.example.com", true, false, "http://127.0.0.1.example.com:80/login"},
      {"http://127.0.0.256", true, false, "http://127.0.0.256:80/login"},
      {"http://localhost.example.com", true, false, "http://localhost.example.com:80/login"},
      {"http://[::2]", true, false, "http://[::2]:80/login"},
      {"", false, false, ""},
      {"accounts.example.com", false, false, ""},
      {"ftp://127.0.0.1", false, false, ""},
      {"https://", false, false, ""},
      {"https://:443", false, false, ""},
      {"https://user:pw@accounts.example.com", false, false, ""},
      {"https://accounts.example.com:0", false, false, ""},
      {"https://accounts.example.com:65536", false, false, ""},
      {"https://accounts.example.com:80a", false, false, ""},
      {"https://accounts.example.com/a?b=c", false, false, ""},
      {"https://accounts.example.com/a#b", false, false, ""},
      {"https://accounts.example.com/a b", false, false, ""},
      {"https://accounts example.com", false, false, ""},
      {"https://[]", false, false, ""},
  };
  for (const auto& c : cases) {
    expectURL(c);
  }
}
