/** The workspace's activity page, not filled yet. */
export function ActivityPage() {
  return (
    <div data-slot="activity-page" className="flex flex-1 flex-col gap-4 p-6">
      <div>
        <h1 className="text-2xl font-bold">Recent Activity</h1>
        <p className="text-muted-foreground">View recent activity across all your projects</p>
      </div>
      <div className="flex min-h-[400px] items-center justify-center rounded-lg bg-muted text-muted-foreground">
        Activity feed - Coming soon
      </div>
    </div>
  )
}
