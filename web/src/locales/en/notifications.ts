// English only: French and Arabic show these texts in English.
export const notifications = {
  title: 'Notifications',
  description: 'Stay updated with your latest activity',
  markAllRead: 'Mark all as read',
  empty: 'No notifications yet',
}
