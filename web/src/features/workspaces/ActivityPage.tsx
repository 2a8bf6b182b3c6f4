/** The workspace's activity page. */
export function ActivityPage() {
  return <div data-slot="activity-page" className="flex-1 p-6" />
}
