import { ArrowDown01Icon, ArrowRight01Icon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { Fragment, useState } from 'react'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card'
import { Skeleton } from '@/components/ui/skeleton'
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '@/components/ui/table'
import { getInitials } from '@/lib/initials'
import { useTexts } from '@/lib/use-texts'
import { formatMinutes, formatMoney } from '@/features/time-tracking/time-formats'
import type { PeriodRange } from '@/features/time-tracking/periods'
import { MemberEntryLines } from './MemberEntryLines'
import type { MemberTimeGroup } from './team-time-summary'

interface MemberBreakdownTableProps {
  members: MemberTimeGroup[]
  isLoading: boolean
  currency: string
  workspaceId: string | null
  range: PeriodRange
  flowId: string | null
}

/** One row per member, each opening onto that member's entries; any number may be open. */
export function MemberBreakdownTable({
  members,
  isLoading,
  currency,
  workspaceId,
  range,
  flowId,
}: MemberBreakdownTableProps) {
  const { t } = useTexts()
  const [open, setOpen] = useState<ReadonlySet<string>>(new Set())
  const toggle = (userId: string) =>
    setOpen((current) => {
      const next = new Set(current)
      if (!next.delete(userId)) next.add(userId)
      return next
    })
  return (
    <Card>
      <CardHeader>
        <CardTitle>{t('teamTimesheets.memberBreakdown')}</CardTitle>
      </CardHeader>
      <CardContent>
        {isLoading ? (
          <div className="flex flex-col gap-2">
            {Array.from({ length: 5 }, (_, i) => (
              <Skeleton key={i} className="h-16 w-full" />
            ))}
          </div>
        ) : members.length === 0 ? (
          <div className="flex h-32 items-center justify-center text-sm text-muted-foreground">
            {t('teamTimesheets.noEntriesForPeriod')}
          </div>
        ) : (
          <Table data-testid="member-breakdown">
            <TableHeader>
              <TableRow>
                <TableHead className="w-[50px]" />
                <TableHead>{t('teamTimesheets.member')}</TableHead>
                <TableHead className="text-end">{t('teamTimesheets.totalHours')}</TableHead>
                <TableHead className="hidden text-end sm:table-cell">{t('teamTimesheets.entries')}</TableHead>
                <TableHead className="hidden md:table-cell">{t('teamTimesheets.topProject')}</TableHead>
                <TableHead className="hidden text-end lg:table-cell">
                  {t('teamTimesheets.earnings')}
                </TableHead>
              </TableRow>
            </TableHeader>
            <TableBody>
              {members.map((member) => {
                const isOpen = open.has(member.userId)
                return (
                  <Fragment key={member.userId}>
                    <TableRow
                      className="cursor-pointer"
                      aria-expanded={isOpen}
                      data-testid="member-row"
                      onClick={() => toggle(member.userId)}
                    >
                      <TableCell>
                        <HugeiconsIcon
                          icon={isOpen ? ArrowDown01Icon : ArrowRight01Icon}
                          className="size-4 rtl:rotate-180"
                        />
                      </TableCell>
                      <TableCell>
                        <div className="flex items-center gap-3">
                          <Avatar className="size-8">
                            {member.userAvatar ? (
                              <AvatarImage src={member.userAvatar} alt={member.userName} />
                            ) : null}
                            <AvatarFallback>
                              {member.userName === 'Unknown' ? 'U' : getInitials(member.userName)}
                            </AvatarFallback>
                          </Avatar>
                          <div className="min-w-0">
                            <div className="font-medium">{member.userName}</div>
                            {member.userUsername ? (
                              <div className="text-xs text-muted-foreground">
                                <bdi dir="ltr">@{member.userUsername}</bdi>
                              </div>
                            ) : null}
                          </div>
                        </div>
                      </TableCell>
                      <TableCell className="text-end tabular-nums">
                        {formatMinutes(member.totalMinutes)}
                      </TableCell>
                      <TableCell className="hidden text-end tabular-nums sm:table-cell">
                        {member.entriesCount}
                      </TableCell>
                      <TableCell className="hidden md:table-cell">{member.topFlow?.name ?? '-'}</TableCell>
                      <TableCell className="hidden text-end tabular-nums lg:table-cell">
                        <bdi>{formatMoney(member.totalEarnings, currency)}</bdi>
                      </TableCell>
                    </TableRow>
                    {isOpen ? (
                      <TableRow className="bg-muted/50 hover:bg-muted/50">
                        <TableCell colSpan={6}>
                          <MemberEntryLines
                            workspaceId={workspaceId}
                            range={range}
                            flowId={flowId}
                            userId={member.userId}
                          />
                        </TableCell>
                      </TableRow>
                    ) : null}
                  </Fragment>
                )
              })}
            </TableBody>
          </Table>
        )}
      </CardContent>
    </Card>
  )
}
