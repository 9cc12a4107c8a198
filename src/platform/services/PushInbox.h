#pragma once
// The local push service's way in: a Unix socket in the data folder that the running game
// polls once a frame without waiting. Only processes of the same user may deliver (the
// socket is the user's alone, and each sender's credentials are checked); `quillmoor-push`
// is the sender.
//
// A message is one line naming what happened ("received" or "opened"), then the body.
#include <string>
#include <vector>

namespace qm {

struct PushMessage {
    bool opened = false;  // the player opened the notification (else it just arrived)
    std::string body;
};

class PushInbox {
public:
    static constexpr size_t kMaxBodyBytes = 512;
    static constexpr size_t kMaxMessageBytes = 2048;
    static constexpr const char* kSocketName = "push.sock";

    PushInbox() = default;
    ~PushInbox();
    PushInbox(const PushInbox&) = delete;
    PushInbox& operator=(const PushInbox&) = delete;

    // Starts listening at `path`. False (logged) when the path is too long, another game
    // already listens there, or a file that is not a socket stands in the way.
    bool Listen(const std::string& path);
    void Close();
    bool Listening() const { return listenFd_ >= 0; }
    // What arrived since the last call; never blocks.
    std::vector<PushMessage> Poll();

    // The sender's side: hands one message to the game listening at `path`. False with
    // `error` set when none listens or it refused the message.
    static bool Send(const std::string& path, const PushMessage& message, std::string* error);
    // The body as shown: control characters become spaces, cut to kMaxBodyBytes on a
    // character boundary.
    static std::string CleanBody(const std::string& body);

private:
    struct Pending {
        int fd;
        std::string data;
        int frames;
    };
    void Accept();
    bool ReadFrom(Pending& p, std::vector<PushMessage>& out);

    int listenFd_ = -1;
    std::string path_;
    std::vector<Pending> pending_;
};

}  // namespace qm
