// quillmoor-push: hands a notification to the running game, as the publisher's push
// service would (the local stand-in for it). Only this user's running game takes it.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/services/PushInbox.h"
#include "platform/storage/DataFolder.h"

namespace {

constexpr const char* kUsage =
    "usage: quillmoor-push send TEXT [--data-dir DIR]   a notification arrives in the running game\n"
    "       quillmoor-push open TEXT [--data-dir DIR]   as if the player opened it\n"
    "The game listens at <data folder>/push.sock while it runs.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string command, text, dataDir;
    // Tells a TEXT that was not given from one given as an empty string: the first prints the
    // usage, the second gets the message about empty text.
    bool haveText = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--data-dir") {
            if (i + 1 >= argc) {
                std::fputs("quillmoor-push: --data-dir needs a folder\n", stderr);
                return 2;
            }
            // The option is recognised at any position, so it may stand before, between or after
            // the command and the text.
            dataDir = argv[++i];
        } else if (command.empty()) {
            command = a;
        } else if (!haveText) {
            text = a;
            haveText = true;
        } else {
            std::fprintf(stderr, "quillmoor-push: one TEXT only (quote it): '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if ((command != "send" && command != "open") || !haveText) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The cleaned form serves only for this check, which also catches a text that cleaning reduces
    // to nothing; Send is given the text as typed.
    if (qm::PushInbox::CleanBody(text).empty()) {
        std::fputs("quillmoor-push: the text is empty\n", stderr);
        return 2;
    }
    // This has to be the folder the game was started with, because the socket is looked for inside
    // it. A game run with --data-dir is reached only by naming the same folder here.
    const std::string folder = dataDir.empty() ? qm::DataFolder::DefaultPath() : dataDir;
    const std::string socket = folder + "/" + qm::PushInbox::kSocketName;
    std::string error;
    // A failed delivery exits with 1, which sets it apart from the 2 used for a wrong command
    // line.
    if (!qm::PushInbox::Send(socket, {command == "open", text}, &error)) {
        std::fprintf(stderr, "quillmoor-push: %s\n", error.c_str());
        return 1;
    }
    std::printf("delivered to the game at %s\n", socket.c_str());
    return 0;
}
