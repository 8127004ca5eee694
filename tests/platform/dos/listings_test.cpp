#include "platform/dos/listings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "tests/platform/dos/dos_fixture.h"

namespace {

using dos::ListingCache;
using dostest::TempFolder;
using namespace std::chrono_literals;

void Touch(const std::string& path) { std::ofstream(path).put('x'); }

std::vector<std::string> HostNames(const dos::Listing& listing) {
  std::vector<std::string> names;
  for (const dos::DirEntry& e : listing.Entries()) names.push_back(e.host);
  return names;
}

// A cache that keeps any listing at once: the folder's times alone tell a change. The tests wait
// a while before each change, so that its time cannot fall in the step of the one before.
ListingCache Unsettled() { return ListingCache(0ns, 4); }
void AfterAStep() { std::this_thread::sleep_for(50ms); }

TEST(Listings, AListingIsKeptWhileItsFolderStays) {
  TempFolder dir;
  Touch(dir.path + "/a.txt");
  ListingCache cache = Unsettled();
  const auto first = cache.Get(dir.path);
  Touch(dir.path + "/a.txt");  // a file written, the folder's entries unchanged
  EXPECT_EQ(cache.Get(dir.path), first);
  cache.Forget();
  EXPECT_NE(cache.Get(dir.path), first);
}

TEST(Listings, EveryChangeOfTheEntriesIsSeen) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> change;
    std::vector<std::string> after;
  } cases[] = {
      {"a file added", [](const std::string& d) { Touch(d + "/c.txt"); }, {"a.txt", "b", "c.txt"}},
      {"a file removed", [](const std::string& d) { unlink((d + "/a.txt").c_str()); }, {"b"}},
      {"a file renamed", [](const std::string& d) { rename((d + "/a.txt").c_str(), (d + "/A.TXT").c_str()); },
       {"A.TXT", "b"}},
      {"a folder removed", [](const std::string& d) { rmdir((d + "/b").c_str()); }, {"a.txt"}},
      {"the folder replaced by another of its name",
       [](const std::string& d) {
         rename(d.c_str(), (d + ".old").c_str());
         mkdir(d.c_str(), 0700);
         Touch(d + "/new.txt");
       },
       {"new.txt"}},
  };
  for (const auto& c : cases) {
    TempFolder root;
    const std::string dir = root.path + "/f";
    mkdir(dir.c_str(), 0700);
    Touch(dir + "/a.txt");
    mkdir((dir + "/b").c_str(), 0700);
    ListingCache cache = Unsettled();
    EXPECT_EQ(HostNames(*cache.Get(dir)), (std::vector<std::string>{"a.txt", "b"})) << c.what;
    AfterAStep();
    c.change(dir);
    EXPECT_EQ(HostNames(*cache.Get(dir)), c.after) << c.what;
  }
}

// A folder that changed just now may change again within the same step of its clock: its
// listing is read again at every lookup, and a change right after a lookup is seen.
TEST(Listings, AFolderThatJustChangedIsListedAgain) {
  TempFolder dir;
  Touch(dir.path + "/a.txt");
  ListingCache cache(3s, 4);
  const auto first = cache.Get(dir.path);
  EXPECT_NE(cache.Get(dir.path), first);
  Touch(dir.path + "/b.txt");
  EXPECT_EQ(HostNames(*cache.Get(dir.path)), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(Listings, AFolderThatCannotBeReadIsEmpty) {
  ListingCache cache = Unsettled();
  EXPECT_TRUE(cache.Get("/nonexistent-folder-of-the-test")->Entries().empty());
}

TEST(Listings, LookupsByName) {
  const dos::Listing listing({"Readme.txt", "long file name.text", "readme.txt"});
  ASSERT_NE(listing.ByUpperName("README.TXT"), nullptr);
  EXPECT_EQ(listing.ByUpperName("README.TXT")->host, "Readme.txt");  // the first in sorted order
  ASSERT_NE(listing.ByShortName("README.TXT"), nullptr);
  EXPECT_EQ(listing.ByShortName("README.TXT")->host, "Readme.txt");
  const dos::DirEntry* alias = listing.ByHostName("long file name.text");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(listing.ByShortName(alias->shortName), alias);
  EXPECT_EQ(listing.ByHostName("long"), nullptr);
  EXPECT_EQ(listing.ByUpperName("LONG"), nullptr);
}

}  // namespace
