#pragma once

#include "propertiesnode.h"
#include "sensorsanalytics_global.h"

#include <cstddef>
#include <string>

namespace sensors_analytics {

// The collector client: one per process, set up once. Records wait in a
// bounded queue (the oldest is dropped when it is full); shutting down
// writes what is left to the staging file, and the next flush with a
// collector picks it up again. Records are sent only to a configured
// collector: an https address, or http to this machine. Sending runs on the
// client's own thread, so no call blocks its caller on the network.
//
// Every operation may be called from any thread.
class SENSORSANALYTICS_EXPORT Sdk
{
public:
    Sdk() = delete;

    // Creates the client. No client is made (false) for an empty distinct
    // id, one of 256 bytes or more, or when a client already exists. An
    // empty `server_url` stages records without sending them; so does an
    // address that is neither https nor http to a loopback host.
    static bool Init(const std::string& staging_file_path, const std::string& server_url,
        const std::string& distinct_id, bool is_login_id, int max_staging_record_size);

    // Diagnostic lines of the client's own on the Qt message log.
    static void EnableLog(bool enable);

    // Merged into the properties of every later event; a key already
    // present takes the new value.
    static void RegisterSuperProperties(const utils::PropertiesNode& properties);

    // Queues one "track" record carrying the super properties and then the
    // given ones (which win on equal keys). False without a client or for an
    // empty event name.
    static bool Track(const std::string& event_name, const utils::PropertiesNode& properties);
    static bool Track(const std::string& event_name);

    // Queues one "profile_set" record.
    static bool ProfileSetString(const std::string& key, const std::string& value);

    // Asks the client's thread to load what earlier runs left in the staging
    // file and to send the queue in batches of 30 until it is empty or a
    // batch fails. Returns at once; does nothing without a collector.
    static void Flush();

    // Lets a running flush finish (for at most about a second), then stops
    // sending, writes every unsent record to the staging file and ends the
    // client. Later calls find no client.
    static void Shutdown();

    static bool IsInitialized();
    static std::size_t QueuedRecordCount();
};

} // namespace sensors_analytics
