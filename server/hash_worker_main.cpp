// pawvane-pwhash: the child a server runs each password hash in (hash_worker.h). Linked with
// libsodium alone, so that it starts small: its size is the hash's 64 MiB and little more.
#include "hash_worker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 || argv[1] != pawvane::server::kHashWorkerArgument) {
        std::fprintf(stderr, "pawvane-pwhash: started by the game's server, not by hand\n");
        return 2;
    }
    return pawvane::server::RunHashWorker();
}
