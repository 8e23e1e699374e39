#pragma once
// The object tracker as the app drives it: create a dataset, load it by name, activate it,
// start tracking. Loading creates one scene object per target, named "New Game Object",
// carrying the target's TrackableBehaviour; the app renames and adopts them.
//
//   ObjectTracker& objects = scene.Service<TrackerService>().GetObjectTracker();
//   DataSet& data = objects.CreateDataSet();
//   if (data.Load("Cards") && objects.ActivateDataSet(data)) objects.Start();

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ObjectTracker;
class TrackerService;

class DataSet {
public:
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Loads the named dataset from the app's data files and creates its target objects as
    // scene roots. False, with a log line, when the tracker does not know the name or this
    // dataset was loaded already.
    bool Load(std::string_view name);

    bool loaded() const { return loaded_; }
    // Empty until loaded.
    const std::string& name() const { return name_; }

private:
    friend class ObjectTracker;
    explicit DataSet(TrackerService& service) : service_(service) {}

    TrackerService& service_;
    std::string name_;
    bool loaded_ = false;
};

class ObjectTracker {
public:
    explicit ObjectTracker(TrackerService& service) : service_(service) {}
    ObjectTracker(const ObjectTracker&) = delete;
    ObjectTracker& operator=(const ObjectTracker&) = delete;

    // A new, empty dataset; it lives as long as the scene's tracker service.
    DataSet& CreateDataSet();
    // False when the dataset is not loaded (logged) or the tracker refuses it.
    bool ActivateDataSet(DataSet& dataSet);
    bool Start();
    bool started() const { return started_; }

private:
    TrackerService& service_;
    std::vector<std::unique_ptr<DataSet>> dataSets_;
    bool started_ = false;
};

}  // namespace engine
