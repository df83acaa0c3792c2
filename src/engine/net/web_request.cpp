/*
 * Downloads one address per object on a worker thread of its own and hands the outcome over
 * through an atomic flag. The constructor starts the thread, `transfer` sets up a curl handle, and
 * `perform` drives it in slices, during which `appendBody` fills the body and `noteProgress` the
 * progress. The worker writes body, error and wholeness without a lock, and the accessors look at
 * them only once `done_` is true, so that flag has to be set last. Free functions for
 * percent-encoding and for checking the network interfaces follow at the end.
 */
#include "engine/net/web_request.hpp"

#include <curl/curl.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <memory>

namespace engine {

namespace {

constexpr int pollMilliseconds = 20;
constexpr long connectTimeoutSeconds = 30;
constexpr long stalledSeconds = 60;
constexpr long maxRedirects = 8;

// Refers to the request's own body, so the bytes land there directly. `overflowed` outlives the
// callback to tell a refused chunk from other write errors.
struct Arrived {
    Bytes& bytes;
    std::size_t limit;
    bool overflowed = false;
};

std::size_t appendBody(char* data, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<Arrived*>(target);
    // Subtracting cannot wrap, as the size never passes the limit, whereas adding the two sizes
    // might. With a limit of 10 and 8 bytes held, a chunk of 2 fits and one of 3 is refused whole.
    if (count > body.limit - body.bytes.size()) {
        body.overflowed = true;
        // Any result other than `count` makes curl end the transfer with a write error.
        return 0;
    }
    body.bytes.insert(body.bytes.end(), data, data + count);
    return count;
}

int noteProgress(void* target, curl_off_t total, curl_off_t arrived, curl_off_t, curl_off_t) {
    // The total is 0 while the size is unknown, and must not become a divisor.
    if (total > 0) {
        *static_cast<std::atomic<float>*>(target) =
            static_cast<float>(arrived) / static_cast<float>(total);
    }
    // Anything but 0 would abort the transfer.
    return 0;
}

/// Drives the transfer in short slices, so that a request to stop, or a transfer that no longer
/// `keepsPace`, is soon noticed.
template <class Pacing>
CURLcode perform(CURL* transfer, const std::stop_token& stop, Pacing keepsPace) {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> driver(curl_multi_init(),
                                                                       curl_multi_cleanup);
    curl_multi_add_handle(driver.get(), transfer);
    int running = 1;
    // The order of the tests matters: a transfer that ended in this slice has `running` at 0 and
    // leaves the loop before `keepsPace` is asked, so it is not failed for being late.
    while (curl_multi_perform(driver.get(), &running) == CURLM_OK && running > 0 &&
           !stop.stop_requested() && keepsPace()) {
        curl_multi_poll(driver.get(), nullptr, 0, pollMilliseconds, nullptr);
    }
    int queued = 0;
    // There is a message only when the transfer has ended by itself. After a stop or a missed pace
    // there is none, and the abort code takes its place. The result is copied out first because
    // the message does not survive removing the handle.
    const CURLMsg* message = curl_multi_info_read(driver.get(), &queued);
    const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(driver.get(), transfer);
    return result;
}

// HTTP/2 and later frame the body; before that, only a known length or a Transfer-Encoding header
// tells where it ends. The -1 asks for the headers of the last request, so those of a redirect do
// not count.
bool marksItsEnd(CURL* transfer) {
    long version = 0;
    curl_off_t length = -1;
    curl_header* header = nullptr;
    curl_easy_getinfo(transfer, CURLINFO_HTTP_VERSION, &version);
    curl_easy_getinfo(transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return version > CURL_HTTP_VERSION_1_1 || length >= 0 ||
           curl_easy_header(transfer, "Transfer-Encoding", 0, CURLH_HEADER, -1, &header) ==
               CURLHE_OK;
}

}  // namespace

WebRequest::WebRequest(std::string url, std::size_t sizeLimit)
    : WebRequest(std::move(url), sizeLimit, Pace()) {}

WebRequest::WebRequest(std::string url, std::size_t sizeLimit, Pace pace)
    : url_(std::move(url)), sizeLimit_(sizeLimit), pace_(pace) {
    // A local static is initialised once even when several threads construct requests together.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    // Started when the other members are ready, since the thread uses them at once. `worker_` is
    // also declared last, so it is stopped and joined before they are destroyed.
    worker_ = std::jthread([this](const std::stop_token& stop) { transfer(stop); });
}

void WebRequest::transfer(const std::stop_token& stop) {
    char details[CURL_ERROR_SIZE] = "";
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
    // Without this, a status of 400 or above would pass as a success with the error page as its
    // body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Lets the cleanup go ahead without waiting for a name lookup that is still running.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, details);
    // Refuses an announced length at once; the count in `appendBody` catches the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sizeLimit_));
    Arrived body{body_, sizeLimit_};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, noteProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress_);

    const auto begun = std::chrono::steady_clock::now();
    const auto elapsed = [begun] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - begun);
    };
    bool fellBehind = false;
    bool tookTooLong = false;
    // Runs on the worker between slices, so it may read `body_` freely. With the default pace,
    // 204,800 bytes earn 100 s on top of the 60 s allowance, so the transfer falls behind after
    // 160 s.
    const auto keepsPace = [&] {
        const std::chrono::duration<double> earned(static_cast<double>(body_.size()) /
                                                   static_cast<double>(pace_.slowestRate));
        fellBehind = elapsed() > pace_.allowance + earned;
        tookTooLong = elapsed() > pace_.longest;
        return !fellBehind && !tookTooLong;
    };
    if (const CURLcode result = perform(curl, stop, keepsPace); result == CURLE_OK) {
        // Needed for answers of unknown size, whose progress has stayed at 0.
        progress_ = 1.0f;
        whole_ = marksItsEnd(curl);
    } else {
        // The specific causes come first, because curl's own text would only speak of a failed
        // write or an abort. `tookTooLong` goes before `fellBehind` since both can be true at
        // once.
        if (body.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
            error_ = fmt::format("the answer is longer than {} bytes", sizeLimit_);
        } else if (tookTooLong) {
            error_ = fmt::format("the answer was not whole within {} ms: {} bytes came",
                                 pace_.longest.count(), body_.size());
        } else if (fellBehind) {
            error_ = fmt::format("the answer came slower than {} bytes a second: {} bytes in {} ms",
                                 pace_.slowestRate, body_.size(), elapsed().count());
        } else {
            error_ = details[0] != '\0' ? details : curl_easy_strerror(result);
        }
        // A partial answer is not kept, so `bytes` is empty after an error.
        body_.clear();
        body_.shrink_to_fit();
    }
    done_ = true;
}

std::string escapeUrl(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        // `isalnum` is undefined for negative values, which bytes above 127 can be as plain
        // `char`. The two bytes C3 A9 come out as "%C3%A9".
        const auto code = static_cast<unsigned char>(letter);
        if (std::isalnum(code) || std::string_view("-._~").find(letter) != std::string_view::npos) {
            escaped += letter;
        } else {
            escaped += fmt::format("%{:02X}", code);
        }
    }
    return escaped;
}

std::string unescapeUrl(std::string_view text) {
    int length = 0;
    // A view need not end in a null character, which curl relies on when it is given a length of
    // 0.
    const std::string terminated(text);
    const std::unique_ptr<char, decltype(&curl_free)> plain(
        curl_easy_unescape(nullptr, terminated.c_str(), 0, &length), curl_free);
    return {plain.get(), static_cast<std::size_t>(length)};
}

bool isNetworkReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        reachable = reachable || (entry->ifa_flags & IFF_UP) != 0;
    }
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine
