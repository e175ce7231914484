/*
 * Checks how a UrlRequest turns its variables and parts into what goes over the wire: an encoded
 * form body, a query string or a multipart upload, with no transport involved.
 */
#include "runtime/net/UrlRequest.h"

#include <gtest/gtest.h>

namespace {

// Encoding works on UTF-8 bytes, so the two Korean letters give six escapes. A space becomes %20,
// not a plus sign, and an empty value still leaves "myObject=".
TEST(UrlRequest, FormBodyEncodesEveryReservedByte) {
  struct Case {
    std::string value;
    const char* encoded;
  };
  const Case cases[] = {
      {"plain-_.~09", "plain-_.~09"},
      {"a b&c=d+e", "a%20b%26c%3Dd%2Be"},
      {R"({"flag":"vote","idx":3})", "%7B%22flag%22%3A%22vote%22%2C%22idx%22%3A3%7D"},
      {"젤루", "%EC%A0%A4%EB%A3%A8"},
      {"", ""},
  };
  for (const auto& c : cases) {
    rt::UrlRequest r("http://h/p", rt::HttpMethod::Post);
    r.addVariable("myObject", c.value);
    EXPECT_EQ(r.formBody(), std::string("myObject=") + c.encoded);
  }
}

// The first variable is joined with ? or, when the address already has a query, with &. A POST
// leaves the address alone.
TEST(UrlRequest, GetVariablesJoinTheQueryInOrder) {
  rt::UrlRequest get("http://h/log.php");
  get.addVariable("b", "2").addVariable("a", "x y");
  EXPECT_EQ(get.effectiveUrl(), "http://h/log.php?b=2&a=x%20y");
  rt::UrlRequest already("http://h/p.php?ran=0.5");
  already.addVariable("k", "v");
  EXPECT_EQ(already.effectiveUrl(), "http://h/p.php?ran=0.5&k=v");
  rt::UrlRequest post("http://h/p.php?ran=0.5", rt::HttpMethod::Post);
  post.addVariable("k", "v");
  EXPECT_EQ(post.effectiveUrl(), "http://h/p.php?ran=0.5");
}

// Adding parts overrides the GET the request was built with.
TEST(UrlRequest, MultipartIsAlwaysAPost) {
  rt::UrlRequest r("http://h/up.php");
  r.addField("flag", "reg_rank").addFile("img", "img", "image/png", {1, 2, 3});
  EXPECT_TRUE(r.isMultipart());
  EXPECT_EQ(r.effectiveMethod(), rt::HttpMethod::Post);
  ASSERT_EQ(r.parts.size(), 2u);
  EXPECT_FALSE(r.parts[0].isFile);
  EXPECT_TRUE(r.parts[1].isFile);
}

}  // namespace
