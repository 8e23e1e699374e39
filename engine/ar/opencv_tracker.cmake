# The OpenCV image-target tracker and the camera sources, included from this folder's
# CMakeLists.txt. engine_ar_vision works on plain images; engine_ar_opencv puts it behind the
# tracker interface and feeds it from cameras, videos and the demo camera.
find_package(OpenCV 4 QUIET COMPONENTS core imgproc imgcodecs features2d calib3d video videoio)
if(NOT OpenCV_FOUND)
  message(WARNING "OpenCV not found (Debian: libopencv-dev): only the simulated tracker is built")
  return()
endif()

kelvaro_library(engine_ar_vision
  SOURCES
    binary_feature.cpp
    feature_index.cpp
    frame_tracker.cpp
    homography_ransac.cpp
    planar_tracker.cpp
    synthetic_scene.cpp
    target_dataset.cpp
    target_detector.cpp
    target_model.cpp
    view_geometry.cpp
  DEPS engine_core opencv_core opencv_imgproc
  PRIVATE_DEPS opencv_imgcodecs opencv_features2d opencv_calib3d opencv_video)

kelvaro_library(engine_ar_opencv
  SOURCES
    brochure_demo_camera.cpp
    camera_frame_image.cpp
    camera_source_factory.cpp
    content_folder.cpp
    frame_pacer.cpp
    image_folder_camera_source.cpp
    one_euro_filter.cpp
    opencv_tracker.cpp
    target_pose.cpp
    target_status_sequence.cpp
    video_file_camera_source.cpp
    webcam_camera_source.cpp
  DEPS engine_ar engine_ar_vision engine_platform opencv_videoio
  PRIVATE_DEPS opencv_imgcodecs opencv_calib3d)
