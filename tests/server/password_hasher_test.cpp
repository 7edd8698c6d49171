// Password hashes, in the server's process and in the pawvane-pwhash child: each side checks
// the other's hashes, so the child runs the very same Argon2id.
#include "hash_worker.h"
#include "password_hasher.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::server {
namespace {

const std::string kWorker = PAWVANE_PWHASH_PROGRAM;

TEST(PasswordHasher, HashesFromTheChildAndFromThisProcessCheckAgainstEachOther) {
    PasswordHasher here(1);
    PasswordHasher child(1, kWorker);
    // A password with a NUL, a newline and a non-ASCII letter travels whole.
    const std::string password = std::string("k\0t\n", 4) + "n\xc3\xa9k0";
    const std::string fromChild = child.Hash(password);
    const std::string fromHere = here.Hash(password);
    EXPECT_EQ(0u, fromChild.rfind("$argon2id$", 0)) << fromChild;
    EXPECT_NE(fromChild, fromHere); // each with its own salt
    EXPECT_TRUE(here.Verify(fromChild, password));
    EXPECT_TRUE(child.Verify(fromHere, password));
    EXPECT_TRUE(child.Verify(fromChild, password));
    EXPECT_FALSE(child.Verify(fromChild, password.substr(0, 3)));
    EXPECT_FALSE(child.Verify("not a hash", password));
}

TEST(PasswordHasher, AMissingWorkerLeavesTheHashToThisProcess) {
    PasswordHasher hasher(1, "/nonexistent/pawvane-pwhash");
    const std::string hash = hasher.Hash("whiskers");
    EXPECT_TRUE(PasswordHasher(1).Verify(hash, "whiskers"));
    EXPECT_TRUE(hasher.Verify(hash, "whiskers"));
    EXPECT_EQ(std::nullopt, HashInWorker("/nonexistent/pawvane-pwhash", "whiskers"));
}

TEST(PasswordHasher, TheWorkerAnswersNothingToAMalformedRequest) {
    // Run by hand, or fed a request it cannot read, the worker exits without an answer.
    for (const char* request : {"", "H", "Habcdef", "V", "Zabcdef"}) {
        const std::string command = "printf '%s' '" + std::string(request) + "' | " + kWorker +
                                    " " + std::string(kHashWorkerArgument) + " > /dev/null";
        EXPECT_NE(0, std::system(command.c_str())) << request;
    }
    EXPECT_NE(0, std::system((kWorker + " < /dev/null 2> /dev/null").c_str()));
}

} // namespace
} // namespace pawvane::server
