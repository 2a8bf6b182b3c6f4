export const notifications = {
  title: 'Notifications',
  description: 'Stay updated with your latest activity',
  markAllRead: 'Mark all as read',
  empty: 'No notifications yet',
  view: 'View',
  delete: 'Delete notification',
}
