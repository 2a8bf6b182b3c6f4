-- Each bucket takes only the types the app puts into it. SVG is left out of the picture buckets on
-- purpose: it can carry script, and every picture the app uploads is a WebP made on a canvas.
update storage.buckets set allowed_mime_types = array['image/webp', 'image/png', 'image/jpeg', 'image/gif']
  where id = 'avatars';
update storage.buckets
  set allowed_mime_types = array['image/webp', 'image/png', 'image/jpeg', 'image/gif', 'audio/*']
  where id = 'message-attachments';
update storage.buckets set allowed_mime_types = array['application/json', 'application/octet-stream']
  where id = 'kb_releases';
