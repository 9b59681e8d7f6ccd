// The uploader against a scripted HTTP server: the replies a real store does not give on demand,
// a store that cannot be reached, and what is refused before anything is sent.

#include "Analytics/UploadingApplicationTracker.h"

#include "Support/Http.h"
#include "Support/LogCapture.h"
#include "Support/Table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor::Analytics;
using KtStoreTest::HttpStub;
using std::chrono::milliseconds;

namespace
{

using Reply = HttpStub::Reply;

UploadOptions Options(const std::string& url)
{
    UploadOptions options;
    options.url = url;
    options.maxBatchEvents = 8;
    options.maxBatchAge = std::chrono::hours(1);  // batches leave when full or flushed
    options.minRetryDelay = milliseconds(50);
    options.maxRetryDelay = milliseconds(400);
    options.pauseInterval = std::chrono::hours(1);
    return options;
}

RefPtr<UploadingApplicationTracker> Started(const UploadOptions& options, const QString& directory)
{
    auto tracker = UploadingApplicationTracker::Create(options);
    EXPECT_TRUE(tracker->Initialize({{"SID", "s-1"}}, "recorder", directory.toStdString()));
    return tracker;
}

void TrackNumbered(UploadingApplicationTracker& tracker, int first, int count,
                   const std::string& padding = {})
{
    for (int i = first; i < first + count; ++i)
    {
        ASSERT_TRUE(tracker.Track("E", {{"I", std::to_string(i)}, {"PAD", padding}}));
    }
}

// The rows of a ClickHouse batch: each event's name and its property I ("" without one).
std::vector<std::pair<std::string, std::string>> Rows(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const QByteArray& line : QByteArray::fromStdString(body).split('\n'))
    {
        if (line.isEmpty())
        {
            continue;
        }
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        const QJsonArray keys = row.value("params.key").toArray();
        const QJsonArray values = row.value("params.value").toArray();
        const int at = keys.toVariantList().indexOf("I");
        rows.emplace_back(row.value("name").toString().toStdString(),
                          at < 0 ? std::string() : values.at(at).toString().toStdString());
    }
    return rows;
}

// Each failure waits as the backoff says, and never less: 50 ms, up to 100 ms, the 1 s that
// Retry-After asks for, up to 400 ms. Only the last attempt delivers, so the batch is in the store
// once. Every kind of failure is logged once, not every attempt.
TEST(UploaderRepliesTest, RetriesWithBackoffAndHonoursRetryAfter)
{
    std::atomic<int> replies{0};
    HttpStub stub(
        [&](const HttpStub::Request&)
        {
            switch (replies++)
            {
                case 0:
                case 1:
                    return Reply{500, "Code: 1000, e.displayText() = DB::Exception: boom"};
                case 2:
                    return Reply{503, "busy", {{"Retry-After", "1"}}};
                case 3:
                    return Reply{429, "slow down"};
                default:
                    return Reply{200};
            }
        });
    QTemporaryDir directory;
    KtTest::LogCapture log;
    UploadOptions options = Options(stub.Url());
    std::mutex mutex;
    std::vector<long> delays;
    options.onAttempt = [&](const UploadCounters& counters)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (counters.retried > delays.size())
        {
            delays.push_back(static_cast<long>(counters.retryDelay.count()));
        }
    };
    auto tracker = Started(options, directory.path());
    TrackNumbered(*tracker, 0, 5);
    ASSERT_TRUE(tracker->Flush(std::chrono::seconds(30)));

    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 5u);
    for (const auto& request : requests)
    {
        EXPECT_EQ(request.body, requests.front().body) << "the same batch every time";
    }
    EXPECT_EQ(Rows(requests.back().body),
              (std::vector<std::pair<std::string, std::string>>{
                  {"E", "0"}, {"E", "1"}, {"E", "2"}, {"E", "3"}, {"E", "4"}}));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(delays.size(), 4u);
    const std::pair<long, long> bounds[] = {{50, 50}, {50, 100}, {1000, 1000}, {200, 400}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_GE(delays[i], bounds[i].first) << "failure " << i + 1;
        EXPECT_LE(delays[i], bounds[i].second) << "failure " << i + 1;
        EXPECT_GE(requests[i + 1].received - requests[i].received, milliseconds(delays[i]))
            << "attempt " << i + 2 << " came early";
    }
    const UploadCounters counters = tracker->Counters();
    EXPECT_EQ(counters.retried, 4u);
    EXPECT_EQ(counters.sent, 5u);
    EXPECT_EQ(counters.backlog, 0u);
    EXPECT_EQ(counters.lastError, "HTTP 429 from " + stub.Url() + ": slow down");
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Statistics upload: HTTP 500 from "), 1);
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Statistics upload: HTTP 503 from "), 1);
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Statistics upload: HTTP 429 from "), 1);
    EXPECT_EQ(log.Count(google::GLOG_INFO, "Statistics upload to " + stub.Url() + " works again"),
              1);
}

// A batch with a poisoned event is split until the event is alone; it goes to the dead-letter
// file with the store's message, every other event reaches the store once and in order. Bodies
// too large for the store (413) are split as well, and nothing of them is dead-lettered.
TEST(UploaderRepliesTest, OnlyThePoisonedEventIsDeadLettered)
{
    HttpStub stub(
        [](const HttpStub::Request& request)
        {
            if (request.body.find("POISON") != std::string::npos)
            {
                return Reply{400, "Cannot parse input: poisoned event"};
            }
            return request.body.size() > 2500 ? Reply{413, "too large"} : Reply{200};
        });
    QTemporaryDir directory;
    auto tracker = Started(Options(stub.Url()), directory.path());
    const std::string padding(300, 'p');  // eight events are about 3.5 KB
    TrackNumbered(*tracker, 0, 13, padding);
    ASSERT_TRUE(tracker->Track("POISON", {{"I", "13"}, {"PAD", padding}}));
    TrackNumbered(*tracker, 14, 16, padding);
    ASSERT_TRUE(tracker->Flush(std::chrono::seconds(30)));

    std::vector<std::pair<std::string, std::string>> stored;
    for (const auto& request : stub.Requests())
    {
        if (request.body.size() <= 2500 && request.body.find("POISON") == std::string::npos)
        {
            const auto rows = Rows(request.body);
            stored.insert(stored.end(), rows.begin(), rows.end());
        }
    }
    std::vector<std::pair<std::string, std::string>> expected;
    for (int i = 0; i < 30; ++i)
    {
        if (i != 13)
        {
            expected.emplace_back("E", std::to_string(i));
        }
    }
    EXPECT_EQ(stored, expected);

    QFile deadLetters(directory.filePath("dead-letter.jsonl"));
    ASSERT_TRUE(deadLetters.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = deadLetters.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject letter = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(letter.value("status").toInt(), 400);
    EXPECT_EQ(letter.value("error").toString().toStdString(),
              "HTTP 400 from " + stub.Url() + ": Cannot parse input: poisoned event");
    EXPECT_EQ(letter.value("event").toObject().value("name").toString(), "POISON");
    const UploadCounters counters = tracker->Counters();
    EXPECT_EQ(counters.deadLettered, 1u);
    EXPECT_EQ(counters.sent, 29u);
    EXPECT_EQ(counters.dropped, 0u);
}

// 401 pauses the upload: no further attempt, nothing dropped, one log line; Resume() goes on.
TEST(UploaderRepliesTest, UnauthorizedPausesWithoutDropping)
{
    std::atomic<bool> authorized{false};
    HttpStub stub(
        [&](const HttpStub::Request&) {
            return authorized ? Reply{200} : Reply{401, "Authentication failed"};
        });
    QTemporaryDir directory;
    KtTest::LogCapture log;
    auto tracker = Started(Options(stub.Url()), directory.path());
    TrackNumbered(*tracker, 0, 10);
    EXPECT_FALSE(tracker->Flush(std::chrono::seconds(30)));
    UploadCounters counters = tracker->Counters();
    EXPECT_TRUE(counters.paused);
    EXPECT_EQ(counters.backlog, 10u);
    EXPECT_EQ(counters.dropped + counters.deadLettered + counters.sent, 0u);
    std::this_thread::sleep_for(milliseconds(600));  // longer than the longest backoff
    EXPECT_EQ(stub.Requests().size(), 1u);
    EXPECT_EQ(log.Count(google::GLOG_ERROR, "Statistics upload: HTTP 401 from " + stub.Url() +
                                                ": Authentication failed; upload paused"),
              1);

    authorized = true;
    tracker->Resume();
    ASSERT_TRUE(tracker->Flush(std::chrono::seconds(30)));
    counters = tracker->Counters();
    EXPECT_FALSE(counters.paused);
    EXPECT_EQ(counters.sent, 10u);
    EXPECT_EQ(Rows(stub.Requests().back().body).size(), 2u);  // 8 + 2
}

// With the store unreachable the uploader's spool never holds more than the cap; the oldest
// events are dropped, counted and logged once (which ones: SpoolTest).
TEST(UploaderRepliesTest, SpoolCapHoldsWhileTheStoreIsUnreachable)
{
    QTcpServer closed;  // a port nobody answers on
    closed.listen(QHostAddress::LocalHost, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    QTemporaryDir directory;
    KtTest::LogCapture log;
    UploadOptions options = Options(url);
    options.minRetryDelay = milliseconds(5);
    options.maxRetryDelay = milliseconds(20);
    options.spoolCapBytes = 64 * 1024;
    constexpr int kEvents = 2000;  // about 400 KB
    auto tracker = Started(options, directory.path());
    for (int i = 0; i < kEvents; ++i)
    {
        ASSERT_TRUE(
            tracker->Track("E", {{"I", std::to_string(i)}, {"PAD", std::string(150, 'p')}}));
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(directory.path()).entryInfoList({"spool.*.jsonl"}))
        {
            bytes += file.size();
        }
        ASSERT_LE(bytes, 64 * 1024) << "after event " << i;
    }
    const UploadCounters counters = tracker->Counters();
    EXPECT_EQ(counters.spooled, static_cast<std::uint64_t>(kEvents));
    EXPECT_GT(counters.dropped, 0u);
    EXPECT_EQ(counters.dropped + counters.backlog, static_cast<std::uint64_t>(kEvents));
    EXPECT_GT(counters.retried, 0u);
    EXPECT_EQ(log.Count(google::GLOG_WARNING,
                        "Statistics spool full (65536 bytes): dropping the "
                        "oldest unsent events until it empties"),
              1);
}

// Stopping gives a store that does not answer only the shutdown time; what is left stays spooled.
TEST(UploaderRepliesTest, ShutdownDoesNotWaitForAStoreThatHangs)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto stub = std::make_unique<HttpStub>(
        [released](const HttpStub::Request&)
        {
            released.wait();
            return Reply{200};
        });
    QTemporaryDir directory;
    UploadOptions options = Options(stub->Url());
    options.shutdownTimeout = milliseconds(200);
    {
        auto tracker = Started(options, directory.path());
        TrackNumbered(*tracker, 0, 3);
        EXPECT_FALSE(tracker->Flush(milliseconds(100)));
        auto stopped = std::async(std::launch::async, [&tracker] { tracker = nullptr; });
        EXPECT_EQ(stopped.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }
    release.set_value();
    stub.reset();

    HttpStub store([](const HttpStub::Request&) { return Reply{200}; });
    options.url = store.Url();
    auto restarted = Started(options, directory.path());
    EXPECT_EQ(restarted->Counters().backlog, 3u);
    ASSERT_TRUE(restarted->Flush(std::chrono::seconds(30)));
    EXPECT_EQ(Rows(store.Requests().back().body).size(), 3u);
}

struct SinkRow
{
    const char* label;
    UploadOptions::Store store;
    std::string target;  // of the request
    const char* header;  // a header the request carries, as "name: value"
    const char* rowKey;  // a key of every body line
};

using UploaderSinkTest = KtTest::Table<SinkRow>;

// Each store gets its request: ClickHouse an INSERT with the user and key in headers, a log
// shipper the spool's lines with its own headers; both gzip-compressed, a line per event.
TEST_P(UploaderSinkTest, PostsTheStoresRequest)
{
    const SinkRow& row = GetParam();
    HttpStub stub([](const HttpStub::Request&) { return Reply{200}; });
    QTemporaryDir directory;
    UploadOptions options = Options(stub.Url() + "in");
    options.store = row.store;
    options.database = "stats";
    options.user = "uploader";
    options.key = "secret";
    options.headers = {{"Authorization", "Bearer t0k3n"}};
    options.applicationVersion = "3.1.0";
    options.installationId = "inst-1";
    auto tracker = Started(options, directory.path());
    ASSERT_TRUE(tracker->Track("CAPTURE_START", {{"FPS", "30"}}));
    ASSERT_TRUE(tracker->Track("CAPTURE_STOP", {}));
    ASSERT_TRUE(tracker->Flush(std::chrono::seconds(30)));

    const auto requests = stub.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.target, row.target);
    EXPECT_EQ(request.headers.at("content-encoding"), "gzip");
    const std::string header = row.header;
    const std::string name = header.substr(0, header.find(':'));
    EXPECT_EQ(request.headers.at(name), header.substr(name.size() + 2));
    const QList<QByteArray> lines = QByteArray::fromStdString(request.body).split('\n');
    ASSERT_EQ(lines.size(), 3) << request.body;  // a line each, and the end of the last
    const QJsonObject line = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_TRUE(line.contains(row.rowKey)) << request.body;
    EXPECT_EQ(line.value("name").toString(), "CAPTURE_START");
    EXPECT_EQ(line.value("version").toString() + line.value("ver").toString(), "3.1.0");
    EXPECT_EQ(line.value("installation").toString() + line.value("inst").toString(), "inst-1");
    // Credentials travel in headers only, never in the spool.
    QFile spool(directory.filePath("spool.1.jsonl"));
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    const QByteArray spooled = spool.readAll();
    EXPECT_FALSE(spooled.contains("secret") || spooled.contains("t0k3n")) << spooled.constData();
}

KT_ROWS(UploaderSinkTest,
        {{"ClickHouse", UploadOptions::Store::ClickHouse,
          "/in?query=INSERT%20INTO%20%60stats%60.%60events%60%20FORMAT%20JSONEachRow",
          "x-clickhouse-key: secret", "params.key"},
         {"Ndjson", UploadOptions::Store::Ndjson, "/in", "authorization: Bearer t0k3n", "params"}});

struct RefusedRow
{
    const char* label;
    std::string url;
    std::string database;
    const char* because;  // a part of the message
};

using UploaderRefusesTest = KtTest::Table<RefusedRow>;

TEST_P(UploaderRefusesTest, AtCreationWithTheReason)
{
    UploadOptions options;
    options.url = GetParam().url;
    options.database = GetParam().database;
    try
    {
        UploadingApplicationTracker::Create(options);
        ADD_FAILURE() << "accepted";
    }
    catch (const std::invalid_argument& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find(GetParam().because), std::string::npos) << message;
        EXPECT_EQ(message.find("hunter2"), std::string::npos) << "the password is in: " << message;
    }
}

KT_ROWS(UploaderRefusesTest,
        {{"Empty", "", "kt", "it is empty"},
         {"OtherScheme", "ftp://store/", "kt", "its scheme is 'ftp'"},
         {"NoScheme", "/var/spool/stats", "kt", "it has no scheme"},
         {"NoHost", "http:///insert", "kt", "names no host"},
         {"Credentials", "http://admin:hunter2@store:8123/", "kt", "holds a user name or password"},
         {"DatabaseNotAnIdentifier", "http://store:8123/", "kt; DROP TABLE events",
          "database 'kt; DROP TABLE events' is not a plain identifier"}});

// https is taken where Qt has a TLS backend, and refused with the reason where it has none.
TEST(UploaderTlsTest, HttpsNeedsATlsBackend)
{
    UploadOptions options;
    options.url = "https://store:8443/";
    if (QSslSocket::supportsSsl())
    {
        EXPECT_NO_THROW(UploadingApplicationTracker::Create(options));
    }
    else
    {
        EXPECT_THROW(UploadingApplicationTracker::Create(options), std::invalid_argument);
    }
}

}  // namespace
