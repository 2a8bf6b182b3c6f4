import { useEffect, useState } from 'react'
import { toast } from 'sonner'
import { DotsHorizontalIcon, GearIcon, PlusIcon, TrashIcon } from '@radix-ui/react-icons'
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
  AlertDialogTrigger,
} from '@/components/ui/alert-dialog'
import { Avatar, AvatarFallback, AvatarImage } from '@/components/ui/avatar'
import { Badge } from '@/components/ui/badge'
import { Button } from '@/components/ui/button'
import { Calendar } from '@/components/ui/calendar'
import {
  Card,
  CardAction,
  CardContent,
  CardDescription,
  CardFooter,
  CardHeader,
  CardTitle,
} from '@/components/ui/card'
import { Checkbox } from '@/components/ui/checkbox'
import { Collapsible, CollapsibleContent, CollapsibleTrigger } from '@/components/ui/collapsible'
import {
  Command,
  CommandEmpty,
  CommandGroup,
  CommandInput,
  CommandItem,
  CommandList,
  CommandSeparator,
  CommandShortcut,
} from '@/components/ui/command'
import {
  ContextMenu,
  ContextMenuContent,
  ContextMenuItem,
  ContextMenuLabel,
  ContextMenuRadioGroup,
  ContextMenuRadioItem,
  ContextMenuSeparator,
  ContextMenuSub,
  ContextMenuSubContent,
  ContextMenuSubTrigger,
  ContextMenuTrigger,
} from '@/components/ui/context-menu'
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
  DialogTrigger,
} from '@/components/ui/dialog'
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuGroup,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuShortcut,
  DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu'
import {
  Empty,
  EmptyContent,
  EmptyDescription,
  EmptyHeader,
  EmptyIcon,
  EmptyTitle,
} from '@/components/ui/empty'
import { Field, FieldError, FieldGroup, FieldLabel } from '@/components/ui/field'
import { Input } from '@/components/ui/input'
import { Label } from '@/components/ui/label'
import { MultipleSelector, type Option } from '@/components/ui/multiple-selector'
import { Popover, PopoverContent, PopoverTrigger } from '@/components/ui/popover'
import { Progress } from '@/components/ui/progress'
import { ScrollArea } from '@/components/ui/scroll-area'
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from '@/components/ui/select'
import { Separator } from '@/components/ui/separator'
import {
  Sheet,
  SheetContent,
  SheetDescription,
  SheetHeader,
  SheetTitle,
  SheetTrigger,
} from '@/components/ui/sheet'
import { Skeleton } from '@/components/ui/skeleton'
import { Spinner } from '@/components/ui/spinner'
import { Switch } from '@/components/ui/switch'
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from '@/components/ui/table'
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs'
import { Textarea } from '@/components/ui/textarea'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { UserAvatar } from '@/entities/presence/UserAvatar'
import { KitChart } from './kit-chart'

const people: Option[] = [
  { value: 'u1', label: 'Amira Said', team: 'Design' },
  { value: 'u2', label: 'Bruno Lefort', team: 'Design' },
  { value: 'u3', label: 'Chen Wei', team: 'Engineering' },
  { value: 'u4', label: 'ليلى حداد', team: 'Engineering' },
  { value: 'u5', label: 'Dana Kim', team: 'Engineering', disable: true },
]

// A fixed month keeps the screenshots stable from day to day.
const kitMonth = new Date(2026, 2, 1)

function Section({
  title,
  children,
  className,
}: {
  title: string
  children: React.ReactNode
  className?: string
}) {
  return (
    <Card className={className} data-kit-section={title}>
      <CardHeader>
        <CardTitle>{title}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">{children}</CardContent>
    </Card>
  )
}

function Buttons() {
  return (
    <Section title="Button and Badge">
      <div className="flex flex-wrap gap-2">
        <Button>Default</Button>
        <Button variant="destructive">Destructive</Button>
        <Button variant="outline">Outline</Button>
        <Button variant="secondary">Secondary</Button>
        <Button variant="ghost">Ghost</Button>
        <Button variant="link">Link</Button>
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <Button size="sm">
          <PlusIcon /> Small
        </Button>
        <Button size="lg">Large</Button>
        <Button size="icon" variant="outline" aria-label="Settings">
          <GearIcon />
        </Button>
        <Button disabled>Disabled</Button>
        <Button>
          <Spinner size="sm" light /> Saving...
        </Button>
      </div>
      <div className="flex flex-wrap gap-2">
        <Badge>Owner</Badge>
        <Badge variant="secondary">Approval required</Badge>
        <Badge variant="destructive">Overdue</Badge>
        <Badge variant="outline">member</Badge>
      </div>
    </Section>
  )
}

function Fields() {
  const [notify, setNotify] = useState(true)
  return (
    <Section title="Field, Input, Textarea, Checkbox, Switch">
      <FieldGroup className="gap-4">
        <Field>
          <FieldLabel htmlFor="kit-name">Workspace name</FieldLabel>
          <Input id="kit-name" placeholder="Acme Studio" />
        </Field>
        <Field data-invalid="true">
          <FieldLabel htmlFor="kit-slug">Slug</FieldLabel>
          <Input id="kit-slug" aria-invalid defaultValue="acme studio" />
          <FieldError errors={[{ message: 'Only lowercase letters, numbers and hyphens' }]} />
        </Field>
        <Field>
          <FieldLabel htmlFor="kit-about">Description</FieldLabel>
          <Textarea id="kit-about" placeholder="What is this workspace for?" />
        </Field>
        <Field orientation="horizontal">
          <Checkbox id="kit-terms" defaultChecked />
          <FieldLabel htmlFor="kit-terms">Not billable</FieldLabel>
        </Field>
        <Field orientation="horizontal">
          <Switch id="kit-notify" checked={notify} onCheckedChange={setNotify} />
          <FieldLabel htmlFor="kit-notify">Desktop notifications</FieldLabel>
        </Field>
        <Field data-disabled="true">
          <FieldLabel htmlFor="kit-email">E-mail</FieldLabel>
          <Input id="kit-email" disabled defaultValue="amira@example.com" />
        </Field>
      </FieldGroup>
    </Section>
  )
}

function Pickers() {
  const [members, setMembers] = useState<Option[]>([people[0]!, people[3]!])
  return (
    <Section title="Select, MultipleSelector, Command">
      <div className="flex flex-col gap-2">
        <Label htmlFor="kit-role">Role</Label>
        <Select defaultValue="admin">
          <SelectTrigger id="kit-role" data-kit="select-trigger">
            <SelectValue placeholder="Choose a role" />
          </SelectTrigger>
          <SelectContent>
            <SelectItem value="owner">Owner</SelectItem>
            <SelectItem value="admin">Admin</SelectItem>
            <SelectItem value="member">Member</SelectItem>
          </SelectContent>
        </Select>
      </div>
      <div className="flex flex-col gap-2" data-kit="multiple-selector">
        <Label>Members</Label>
        <MultipleSelector
          value={members}
          onChange={setMembers}
          defaultOptions={people}
          groupBy="team"
          creatable
          placeholder="Select members..."
          emptyIndicator={<p className="text-center text-sm text-muted-foreground">No members found.</p>}
          inputProps={{ 'aria-label': 'Members' }}
        />
      </div>
      <Command className="rounded-lg border">
        <CommandInput placeholder="Search tasks..." />
        <CommandList>
          <CommandEmpty>No tasks found.</CommandEmpty>
          <CommandGroup heading="Launch">
            <CommandItem>Write release notes</CommandItem>
            <CommandItem>
              Record demo <CommandShortcut>⌘D</CommandShortcut>
            </CommandItem>
            <CommandItem disabled>Archived task</CommandItem>
          </CommandGroup>
          <CommandSeparator />
          <CommandGroup heading="Website">
            <CommandItem>Update pricing page</CommandItem>
          </CommandGroup>
        </CommandList>
      </Command>
    </Section>
  )
}

function Overlays() {
  return (
    <Section title="Dialog, AlertDialog, Sheet, ContextMenu">
      <div className="flex flex-wrap gap-2">
        <Dialog>
          <DialogTrigger asChild>
            <Button variant="outline" data-kit="open-dialog">
              Open dialog
            </Button>
          </DialogTrigger>
          <DialogContent>
            <DialogHeader>
              <DialogTitle>Create flow</DialogTitle>
              <DialogDescription>
                Flows hold the boards, channels and timesheets of a project.
              </DialogDescription>
            </DialogHeader>
            <Field>
              <FieldLabel htmlFor="kit-flow">Name</FieldLabel>
              <Input id="kit-flow" defaultValue="Spring launch" />
            </Field>
            <DialogFooter>
              <Button variant="outline">Cancel</Button>
              <Button>Create</Button>
            </DialogFooter>
          </DialogContent>
        </Dialog>
        <AlertDialog>
          <AlertDialogTrigger asChild>
            <Button variant="destructive" data-kit="open-alert-dialog">
              <TrashIcon /> Delete group
            </Button>
          </AlertDialogTrigger>
          <AlertDialogContent>
            <AlertDialogHeader>
              <AlertDialogTitle>Delete group?</AlertDialogTitle>
              <AlertDialogDescription>
                The group is removed from every task. This action cannot be undone.
              </AlertDialogDescription>
            </AlertDialogHeader>
            <AlertDialogFooter>
              <AlertDialogCancel>Cancel</AlertDialogCancel>
              <AlertDialogAction variant="destructive">Delete</AlertDialogAction>
            </AlertDialogFooter>
          </AlertDialogContent>
        </AlertDialog>
        <Sheet>
          <SheetTrigger asChild>
            <Button variant="secondary" data-kit="open-sheet">
              Open sheet
            </Button>
          </SheetTrigger>
          <SheetContent>
            <SheetHeader>
              <SheetTitle>AI assistant</SheetTitle>
              <SheetDescription>Ask anything about your work.</SheetDescription>
            </SheetHeader>
          </SheetContent>
        </Sheet>
      </div>
      <ContextMenu>
        <ContextMenuTrigger
          data-kit="context-area"
          className="flex h-24 items-center justify-center rounded-md border border-dashed text-sm text-muted-foreground"
        >
          Right-click here
        </ContextMenuTrigger>
        <ContextMenuContent className="w-52">
          <ContextMenuLabel inset>Task</ContextMenuLabel>
          <ContextMenuItem inset>Open</ContextMenuItem>
          <ContextMenuSub>
            <ContextMenuSubTrigger inset>Priority</ContextMenuSubTrigger>
            <ContextMenuSubContent>
              <ContextMenuItem>Urgent</ContextMenuItem>
              <ContextMenuItem>Low</ContextMenuItem>
            </ContextMenuSubContent>
          </ContextMenuSub>
          <ContextMenuSeparator />
          <ContextMenuRadioGroup value="medium">
            <ContextMenuRadioItem value="small">Small</ContextMenuRadioItem>
            <ContextMenuRadioItem value="medium">Medium</ContextMenuRadioItem>
          </ContextMenuRadioGroup>
          <ContextMenuSeparator />
          <ContextMenuItem variant="destructive">Delete</ContextMenuItem>
        </ContextMenuContent>
      </ContextMenu>
    </Section>
  )
}

function Floating() {
  return (
    <Section title="Tooltip, Popover, DropdownMenu (open)">
      <div className="grid h-72 grid-cols-2 content-start gap-x-4 gap-y-32">
        <Tooltip open>
          <TooltipTrigger asChild>
            <Button variant="outline" className="justify-self-start">
              Hover me
            </Button>
          </TooltipTrigger>
          <TooltipContent side="bottom">Working on: Spring launch</TooltipContent>
        </Tooltip>
        <Popover open>
          <PopoverTrigger asChild>
            <Button variant="outline" className="justify-self-end">
              Due date
            </Button>
          </PopoverTrigger>
          <PopoverContent className="w-48 text-sm" side="bottom" align="end">
            Popover content with 16px padding.
          </PopoverContent>
        </Popover>
        <DropdownMenu open modal={false}>
          <DropdownMenuTrigger asChild>
            <Button variant="ghost" size="icon" aria-label="More" className="justify-self-start">
              <DotsHorizontalIcon />
            </Button>
          </DropdownMenuTrigger>
          <DropdownMenuContent
            side="right"
            align="start"
            className="w-44"
            onCloseAutoFocus={(event) => event.preventDefault()}
          >
            <DropdownMenuLabel>Flow</DropdownMenuLabel>
            <DropdownMenuGroup>
              <DropdownMenuItem>
                Rename <DropdownMenuShortcut>F2</DropdownMenuShortcut>
              </DropdownMenuItem>
              <DropdownMenuItem inset>Members</DropdownMenuItem>
            </DropdownMenuGroup>
            <DropdownMenuSeparator />
            <DropdownMenuItem variant="destructive">
              <TrashIcon /> Delete
            </DropdownMenuItem>
          </DropdownMenuContent>
        </DropdownMenu>
      </div>
    </Section>
  )
}

function Display() {
  return (
    <Section title="Avatar, Progress, Skeleton, Separator, Spinner">
      <div className="flex items-center gap-3">
        <Avatar>
          <AvatarImage src="/logo.svg" alt="Tarmelo" />
          <AvatarFallback>TM</AvatarFallback>
        </Avatar>
        <Avatar>
          <AvatarFallback>AS</AvatarFallback>
        </Avatar>
        <Separator orientation="vertical" className="h-6" />
        <UserAvatar userId={null} fallback="JD" size="lg" showPresence={false} />
        <UserAvatar userId={null} fallback="AB" showPresence={false} />
        <span className="text-sm text-muted-foreground">A person without a picture</span>
      </div>
      <Progress value={35} />
      <Progress value={120} />
      <div className="flex items-center gap-3">
        <Skeleton className="size-10 rounded-full" />
        <div className="flex flex-1 flex-col gap-2">
          <Skeleton className="h-4 w-3/4" />
          <Skeleton className="h-4 w-1/2" />
        </div>
      </div>
      <Separator />
      <div className="flex flex-wrap items-center gap-4">
        <Spinner size="sm" />
        <Spinner />
        <Spinner size="lg" />
        <Spinner size="xl" />
        <Spinner text="Loading invitation..." />
        <div className="rounded-md bg-primary p-2">
          <Spinner light text="Uploading" />
        </div>
      </div>
    </Section>
  )
}

function Containers() {
  return (
    <Section title="ScrollArea, Collapsible, Card">
      <ScrollArea className="h-32 rounded-md border" viewportClassName="p-3">
        {Array.from({ length: 12 }, (_, index) => (
          <div key={index} className="py-1 text-sm">
            Message {index + 1}
          </div>
        ))}
      </ScrollArea>
      <Collapsible defaultOpen className="rounded-md border p-3">
        <CollapsibleTrigger asChild>
          <Button variant="ghost" size="sm">
            Pinned
          </Button>
        </CollapsibleTrigger>
        <CollapsibleContent className="pt-2 text-sm">Task: Write release notes</CollapsibleContent>
      </Collapsible>
      <Card className="gap-4 py-4">
        <CardHeader className="px-4">
          <CardTitle>Weekly goal</CardTitle>
          <CardDescription>32 of 40 hours</CardDescription>
          <CardAction>
            <Badge variant="secondary">80%</Badge>
          </CardAction>
        </CardHeader>
        <CardContent className="px-4">
          <Progress value={80} />
        </CardContent>
        <CardFooter className="px-4">
          <Button size="sm" variant="outline">
            Edit goal
          </Button>
        </CardFooter>
      </Card>
    </Section>
  )
}

function KitTabs() {
  const [tab, setTab] = useState('rules')
  return (
    <Section title="Tabs">
      <Tabs value={tab} onValueChange={setTab} data-kit="tabs">
        <TabsList>
          <TabsTrigger value="rules">Rules</TabsTrigger>
          <TabsTrigger value="history">History</TabsTrigger>
          <TabsTrigger value="archive" disabled>
            Archive
          </TabsTrigger>
          <TabsTrigger value="settings">Settings</TabsTrigger>
        </TabsList>
        <TabsContent value="rules" className="text-sm">
          When a task enters Done, notify the flow.
        </TabsContent>
        <TabsContent value="history" className="text-sm">
          The rule ran 12 times this week.
        </TabsContent>
        <TabsContent value="settings" className="text-sm">
          Runs for every member of the flow.
        </TabsContent>
      </Tabs>
    </Section>
  )
}

function Data() {
  return (
    <Section title="Table, Calendar" className="lg:col-span-2">
      <div className="flex flex-col gap-6 xl:flex-row">
        <Table>
          <TableHeader>
            <TableRow>
              <TableHead>Member</TableHead>
              <TableHead>Role</TableHead>
              <TableHead className="text-end">Hours</TableHead>
            </TableRow>
          </TableHeader>
          <TableBody>
            <TableRow>
              <TableCell>Amira Said</TableCell>
              <TableCell>
                <Badge>Owner</Badge>
              </TableCell>
              <TableCell className="text-end">12.5</TableCell>
            </TableRow>
            <TableRow data-state="selected">
              <TableCell>Bruno Lefort</TableCell>
              <TableCell>
                <Badge variant="outline">member</Badge>
              </TableCell>
              <TableCell className="text-end">8</TableCell>
            </TableRow>
            <TableRow>
              <TableCell>ليلى حداد</TableCell>
              <TableCell>
                <Badge variant="secondary">admin</Badge>
              </TableCell>
              <TableCell className="text-end">3.25</TableCell>
            </TableRow>
          </TableBody>
        </Table>
        <Calendar
          mode="range"
          defaultMonth={kitMonth}
          numberOfMonths={2}
          selected={{ from: new Date(2026, 2, 9), to: new Date(2026, 2, 13) }}
          className="shrink-0 rounded-md border"
        />
      </div>
    </Section>
  )
}

function EmptyState() {
  return (
    <Section title="Empty">
      <Empty>
        <EmptyHeader>
          <EmptyIcon variant="icon">
            <PlusIcon />
          </EmptyIcon>
          <EmptyTitle>No flows yet</EmptyTitle>
          <EmptyDescription>
            Create a flow to start planning. <a href="#help">Learn more</a>
          </EmptyDescription>
        </EmptyHeader>
        <EmptyContent>
          <Button size="sm">Create flow</Button>
        </EmptyContent>
      </Empty>
    </Section>
  )
}

function Toasts() {
  // Fixed ids keep one toast each when effects run twice in strict mode.
  useEffect(() => {
    toast.success('Saved successfully', {
      id: 'kit-success',
      description: 'Your profile is up to date.',
      duration: Infinity,
    })
    toast.error('Failed to save', { id: 'kit-error', description: 'Please try again', duration: Infinity })
    toast('Task moved', {
      id: 'kit-action',
      description: 'Moved to Done',
      duration: Infinity,
      action: { label: 'Undo', onClick: () => undefined },
    })
  }, [])
  return null
}

export function KitPage() {
  return (
    <main className="mx-auto grid max-w-screen-2xl grid-cols-1 gap-6 p-6 lg:grid-cols-3" data-kit="page">
      <h1 className="text-2xl font-semibold lg:col-span-3">UI kit</h1>
      <Buttons />
      <Fields />
      <Pickers />
      <Overlays />
      <Floating />
      <Display />
      <Containers />
      <Data />
      <EmptyState />
      <Section title="ChartContainer" className="lg:col-span-2">
        <KitChart />
      </Section>
      <KitTabs />
      <Toasts />
    </main>
  )
}
